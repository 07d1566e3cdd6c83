/*
 * Keeps the preview hook in a function-local static. Report::preview sends a request naming itself
 * through the hook, then runs afterPreview when it is set.
 */
#include "platform/report/Preview.h"

#include "platform/report/Report.h"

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
}

void Report::preview()
{
    PreviewRequest request;
    request.report = this;
    showPreview(request);
    if (afterPreview)
        afterPreview(*this);
}

} // namespace rpt
