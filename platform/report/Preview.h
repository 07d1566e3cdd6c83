#pragma once
// The preview of a rendered report goes through a replaceable hook: the program shows the
// preview window (through its dialog seam), tests capture the document and return at once.
#include "platform/report/PageModel.h"

#include <functional>

namespace rpt {

class Report;

struct PreviewRequest {
    Report* report = nullptr;
    Document document;                // the pages as rendered for the preview
    std::function<Document()> render; // renders again, for printing and saving
};

using PreviewHook = std::function<void(const PreviewRequest&)>;

// Replaces the preview; an empty hook restores the preview window.
void setShowPreview(PreviewHook hook);

// Shows the preview through the hook and returns when it has closed.
void showPreview(const PreviewRequest& request);

// The standard preview: the modal preview window.
void showPreviewWindow(const PreviewRequest& request);

} // namespace rpt
