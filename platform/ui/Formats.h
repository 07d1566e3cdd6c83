#pragma once
// The run's formats, set once at start: dates "dd/mm/yyyy" whatever the system's locale,
// Brazilian numbers and money, and Qt's own dialogs in Portuguese.
#include <QDate>
#include <QString>

class QCoreApplication;

namespace ui {

inline constexpr const char* kDateFormat = "dd/MM/yyyy";

// Sets the default locale to Brazilian Portuguese and loads Qt's pt_BR translation.
void setupRunFormats(QCoreApplication* app);

QString formatDate(const QDate& date);            // "dd/mm/yyyy"; empty when invalid
bool parseDate(const QString& text, QDate* date); // strict "dd/mm/yyyy"
QString formatNumber(double value, int decimals); // "1.234,56"
QString formatMoney(double value);                // "R$ 1.234,56"

} // namespace ui
