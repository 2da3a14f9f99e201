#pragma once
// How numbers read in log lines and saved texts: a float in general notation with at most seven
// significant digits ("2", "0.35", "1.5E+07" style avoided: "15000000").
#include <string>

std::string FloatText(float value);
