/*
 * Sets up the run's formats and converts between values and text. setupRunFormats makes Brazilian
 * Portuguese the default locale and installs Qt's pt_BR translations. Dates always use the fixed
 * dd/MM/yyyy pattern, and numbers always use the Brazilian locale, whatever the default locale is.
 */
#include "platform/ui/Formats.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>

namespace ui {

namespace {
QLocale brazil()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}
} // namespace

void setupRunFormats(QCoreApplication* app)
{
    QLocale::setDefault(brazil());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* name : {"qtbase_pt_BR", "qt_pt_BR"}) {
        // Each translator is parented to the app so it lives as long as the app does; one whose
        // file fails to load is deleted at once.
        auto* translator = new QTranslator(app);
        if (translator->load(QString::fromLatin1(name), folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}

QString formatDate(const QDate& date)
{
    return date.isValid() ? date.toString(QString::fromLatin1(kDateFormat)) : QString();
}

bool parseDate(const QString& text, QDate* date)
{
    // Allows one or two digits for the day and month, four for the year, and spaces around them;
    // "5/3/2024" reads as 5 March 2024.
    static const QRegularExpression shape(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s*$"));
    const auto match = shape.match(text);
    if (!match.hasMatch())
        return false;
    const QDate value(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    // A date with the right shape but no such day, such as 31/02/2024, is refused, and *date is
    // left untouched.
    if (!value.isValid())
        return false;
    *date = value;
    return true;
}

QString formatNumber(double value, int decimals)
{
    // Uses the locale directly rather than the default, so formatNumber(1234.5, 2) gives
    // "1.234,50" even before setupRunFormats has run.
    return brazil().toString(value, 'f', decimals);
}

QString formatMoney(double value)
{
    return QStringLiteral("R$ ") + formatNumber(value, 2);
}

} // namespace ui
