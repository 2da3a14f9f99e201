#pragma once
// The interface through which the UI manager and the data models handle every screen and
// pop-up. BaseView implements it.
#include <memory>
#include <string>
#include <string_view>

#include "game/ui/e_view_type.h"
#include "game/ui/interrupt_operation.h"

class IView {
  public:
    virtual ~IView() = default;
    /// Resource path of the view's template ("UI/DieDialog").
    virtual std::string Path() const = 0;
    virtual EViewType ViewType() const = 0;
    /// Wants Update every frame while it is the current view.
    virtual bool NeedUpdate() const = 0;
    /// Whether a full view wants the host's banner shown.
    virtual bool ShowBanner() const = 0;
    virtual std::shared_ptr<InterruptOperation> Waiting() = 0;
    virtual void Finish() = 0;
    virtual void Init() = 0;
    virtual void OnShow() = 0;
    virtual void UpdateData(int code) = 0;
    virtual void Update() = 0;
    virtual void OnBack() = 0;
    virtual void OnClose() = 0;
    virtual void OnDestroy() = 0;
    virtual void Open() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Close() = 0;
    virtual void Back() = 0;
    virtual void Destroy() = 0;
    /// The short class name ("DieDialog"), the key of the view registry.
    virtual std::string_view ViewName() const = 0;
};

/// Names a view class for the registry: ORB_VIEW(DieDialog).
#define ORB_VIEW(Type)                                   \
  public:                                                \
    static constexpr std::string_view kViewName = #Type; \
    std::string_view ViewName() const override {         \
        return kViewName;                                \
    }                                                    \
                                                         \
  private:
