#pragma once
// Display formats and edit masks of fields, as pure functions of text and values.
#include <QDateTime>
#include <QString>

namespace ds::format {

// An edit mask "pattern;store-literals;blank": '0' digit required, '9' digit optional,
// '#' digit or sign optional, 'L'/'l' letter, 'A'/'a' letter or digit, 'C'/'c' any character
// (upper case required), '\' makes the next character literal, a leading '!' keeps optional
// blanks at the left, '>' '<' change case; other characters are literals.
struct EditMask {
    struct Slot {
        bool literal = false;
        QChar ch; // the literal, or the mask character of an input position
    };
    QVector<Slot> positions;
    bool storeLiterals = true;
    QChar blank = QLatin1Char(' ');
    bool keepLeadingBlanks = false;
    int upperLower = 0; // 1 upper, -1 lower, 0 as typed

    static EditMask parse(const QString& editMask);
    bool isEmpty() const { return positions.isEmpty(); }
    int inputCount() const;
    bool isLiteral(QChar c) const;
    bool looksLikeTime() const; // a ':' and no '/' among the literals

    // Fits typed text into the mask (with or without its literals); false when it does not
    // fit or a required position is missing while others are filled. *blankOut: nothing typed.
    bool fit(const QString& text, QString* shaped, bool* blankOut) const;
    // What is stored from shaped text: literals kept or dropped, blanks trimmed.
    QString toStored(const QString& shaped) const;
    // The stored value in the mask's shape, for typing and display.
    QString shape(const QString& stored) const;
    // The stored value in the mask's shape for reading: positions left blank take no room
    // ("(41)3333-4444" for a ten-digit telephone in an eleven-digit mask).
    QString display(const QString& stored) const;
    // Input characters laid into the mask's positions. A value a few characters short leaves
    // them blank at the left of the widest run of positions ("(41) 3333-4444" in an eleven-digit
    // telephone mask); a shorter one fills from the left.
    QString spread(const QString& chars) const;
};

// "000" -> zero-padded to three digits; "#,##0.00" and "0.00" -> Brazilian decimals.
QString formatNumber(double value, bool integral, const QString& format);
// Date and time patterns: d dd m mm yy yyyy h hh n nn s ss (m after h means minutes),
// case ignored, text in quotes kept.
QString formatDateTime(const QDateTime& value, const QString& format);

// Parses typed date or time text: "dd/mm/yyyy", "dd/mm/yyyy hh:mm[:ss]", "hh:mm[:ss]" (a time
// of day, on 30/12/1899) and the stored form. False on anything that is not a real date or time.
bool parseDateTime(const QString& text, QDateTime* out);
// Brazilian number text ("1.234,56", "1234,56", "1234.56"); false when not a number.
bool parseNumber(const QString& text, double* out);

// A number without grouping, Brazilian decimal comma, no trailing zeros ("1234,5", "10").
QString plainNumber(double value);

} // namespace ds::format
