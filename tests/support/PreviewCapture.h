#pragma once
// The scripted seam's answer to a preview: keeps the document it showed.
#include "platform/report/PreviewWindow.h"

#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace testkit {

inline std::function<void(QWidget&)> capture(std::optional<rpt::Document>* into)
{
    return [into](QWidget& w) {
        auto* preview = dynamic_cast<rpt::PreviewWindow*>(&w);
        ASSERT_NE(preview, nullptr);
        *into = preview->document();
    };
}

} // namespace testkit
