#include "platform/report/Preview.h"

#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"

#include <QApplication>

namespace rpt {

namespace {
PreviewHook& hook()
{
    static PreviewHook h;
    return h;
}
} // namespace

void setShowPreview(PreviewHook h)
{
    hook() = std::move(h);
}

void showPreview(const PreviewRequest& request)
{
    if (hook())
        hook()(request);
    else
        showPreviewWindow(request);
}

void showPreviewWindow(const PreviewRequest& request)
{
    PreviewWindow window(request.document, request.render, QApplication::activeWindow());
    window.exec();
}

void Report::preview()
{
    PreviewRequest request;
    request.report = this;
    request.document = render();
    request.render = [this]() { return render(); };
    showPreview(request);
    if (afterPreview)
        afterPreview(*this);
}

} // namespace rpt
