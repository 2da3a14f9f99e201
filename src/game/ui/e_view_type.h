#pragma once
// The canvas a view lives on (and whether the UI manager tracks it), and the view state the
// manager reports.

enum class EViewType { FullView = 0, Dialog = 1, Guide = 2, Other = 3, Toast = 4 };

enum class EViewState { None = 0, Open = 1, Close = 2 };
