#pragma once
// The controls a band holds: texts, shapes and pictures, each with a name and a rectangle
// inside its band (layout units, 96 per inch). A disabled control prints nothing.
#include "platform/report/PageModel.h"

#include <QByteArray>
#include <QDateTime>
#include <QVariant>
#include <functional>

namespace ds {
class DataSet;
}

namespace rpt {

class Band;

// What a text control may read while its band prints.
struct PrintContext {
    QDateTime now;        // taken from the clock once per render
    int detailNumber = 0; // rows of the report's dataset printed so far, the current one included
    int pageNumber = 0;
};

class Control {
  public:
    Control(ControlKind kind, const QString& name, const QRectF& rect);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind kind() const { return kind_; }
    Band* band() const { return band_; }

    QString name;
    QRectF rect;
    bool enabled = true;

  private:
    friend class Band;
    ControlKind kind_;
    Band* band_ = nullptr;
};

class TextControl : public Control {
  public:
    TextControl(ControlKind kind, const QString& name, const QRectF& rect);

    QFont font; // default Arial 10
    QColor color = Qt::black;
    QColor backColor = Qt::white; // painted only when not transparent
    bool transparent = true;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    // Grows the band with its text (splitting across pages at line ends); otherwise the text is
    // cut at the bottom of the control.
    bool autoStretch = false;
    // When set, the printed text is read from here as the band prints (a field, a computation).
    std::function<QString()> source;

    virtual QString text(const PrintContext& context) const;
};

// Fixed text.
class Label : public TextControl {
  public:
    Label(const QString& name, const QRectF& rect, const QString& caption);
    QString caption;
    QString text(const PrintContext& context) const override;
};

// A field printed as its dataset displays it (source bound to the field).
class DataText : public TextControl {
  public:
    DataText(const QString& name, const QRectF& rect, std::function<QString()> source);
};

// Lines of text, blanks kept; word-wrapped by default.
class Memo : public TextControl {
  public:
    Memo(const QString& name, const QRectF& rect, const QStringList& lines = {});
    QStringList lines;
    QString text(const PrintContext& context) const override;
};

// Plain text with line breaks, as a rich-text box prints a text typed without formatting.
class RichText : public TextControl {
  public:
    RichText(const QString& name, const QRectF& rect, const QString& plainText = {});
    QString plainText;
    QString text(const PrintContext& context) const override;
};

// A computed value, or the sum of a value over the prints of a band.
class Expression : public TextControl {
  public:
    Expression(const QString& name, const QRectF& rect);

    // Computed text, evaluated when the band prints.
    std::function<QString()> compute;

    // Sum: `value` is read and added each time `master` prints (no master: the report's detail band).
    std::function<QVariant()> value;
    Band* master = nullptr;
    bool resetAfterPrint = false;
    // Text of the sum; default: a whole number as it is, else "#,##0.00" with Brazilian separators.
    std::function<QString(double)> format;

    bool isSum() const { return bool(value); }
    void reset();
    void accumulate();
    double total() const { return double(totalRaw_) / 10000.0; }
    QString text(const PrintContext& context) const override;

  private:
    qint64 totalRaw_ = 0; // ten-thousandths: money adds up exactly
    bool fractional_ = false;
};

enum class SystemDataKind { Date, DateTime, Time, DetailNumber, PageNumber };

// Date "dd/mm/yyyy", date and time "dd/mm/yyyy hh:mm:ss", time "hh:mm:ss", detail or page number;
// prefix is printed right before the value.
class SystemData : public TextControl {
  public:
    SystemData(const QString& name, const QRectF& rect, SystemDataKind data, const QString& prefix = {});
    SystemDataKind data;
    QString prefix;
    QString text(const PrintContext& context) const override;
};

// Rectangle with pen and brush; a horizontal line through the middle of the rectangle's height,
// a vertical one through the middle of its width.
class Shape : public Control {
  public:
    Shape(const QString& name, const QRectF& rect, ShapeType shape);
    ShapeType shape;
    QColor penColor = Qt::black;
    double penWidth = 1;
    Qt::PenStyle penStyle = Qt::SolidLine; // Qt::DotLine for dotted rules
    QColor brushColor = Qt::white;
    Qt::BrushStyle brushStyle = Qt::SolidPattern;
    bool stretchWithBand = false; // keeps its distance to the bottom of a growing band
};

// A picture stretched into its box; an empty picture prints nothing.
class Picture : public Control {
  public:
    Picture(const QString& name, const QRectF& rect);
    QImage image;
    bool stretch = true; // otherwise drawn at its own size from the top-left corner, cut at the box

    // Loading never raises: a file or data that is not a readable picture leaves the picture empty.
    bool loadFile(const QString& path);
    bool loadJpeg(const QByteArray& bytes);
    void clear() { image = QImage(); }
    bool isEmpty() const { return image.isNull(); }
};

} // namespace rpt
