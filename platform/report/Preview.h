#pragma once
// The preview of a report goes through a replaceable hook: the program shows the preview window
// (through its dialog seam), tests look at the report and return at once.
#include <functional>

namespace rpt {

class Report;

struct PreviewRequest {
    Report* report = nullptr; // laid out by the preview as its pages are shown
};

using PreviewHook = std::function<void(const PreviewRequest&)>;

// Replaces the preview; the program installs its own at start. Without a hook nothing is shown.
void setShowPreview(PreviewHook hook);

// Shows the preview through the hook and returns when it has closed.
void showPreview(const PreviewRequest& request);

} // namespace rpt
