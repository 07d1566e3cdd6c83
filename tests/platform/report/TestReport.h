#pragma once
// The test report: a landscape list with title, page header, column header, a group on "grupo"
// with a sum in its footer, the detail number, a summary kept with the last detail, and a page footer.
#include "platform/report/Report.h"

#include <QStringList>
#include <functional>
#include <memory>

struct TestFields {
    std::shared_ptr<rpt::RowSource> rows;
    std::function<std::function<QVariant()>(const QString&)> value;
    std::function<std::function<QString()>(const QString&)> text;
};

std::unique_ptr<rpt::Report> buildTestReport(const TestFields& fields);

// The paper's fixed instant for the footers.
QDateTime fixedNow();

// The standard output of a program (pdfinfo, pdftotext); empty when it fails.
QString runProgram(const QString& program, const QStringList& args);
