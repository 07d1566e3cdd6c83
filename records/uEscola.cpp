/*
 * Builds the schools dialog over DM->Escola. The LookupDialog base is given the table tb_escola
 * and key idEscola and supplies the grid and the navigator. The constructor adds the code, name
 * and level edits and the grid's three columns. The level edit and the level column are sized from
 * their fonts so that "FUNDAMENTAL" fits whole, and the name column takes the rest of the grid's
 * inner width.
 */
#include "records/uEscola.h"

#include "data/uTabelas.h"
#include "platform/ui/RecordActions.h"
#include "platform/ui/Screen.h"

#include <QFontMetrics>
#include <QStyle>

QPointer<TfrmEscola> frmEscola;

TfrmEscola::TfrmEscola(QWidget* parent)
    : ui::LookupDialog(DM->Escola, QStringLiteral("tb_escola"), QStringLiteral("idEscola"),
                       QStringLiteral("Escola"), parent)
{
    setObjectName(QStringLiteral("frmEscola"));
    setWindowTitle(QString());
    // The generator the base uses for the keys of new schools.
    gerarCodigo = GeradorDeCodigo();

    DBEdit1 = addKeyEdit(QStringLiteral("DBEdit1"), QStringLiteral("Código"), QStringLiteral("idEscola"),
                         QRect(8, 78, 60, 22));
    // Members and the club point to the key: it is drawn, never typed.
    DBEdit2 = addEdit(QStringLiteral("DBEdit2"), QStringLiteral("Nome"), QStringLiteral("Nome"),
                      QRect(76, 78, 352, 22));
    // The level edit and column show a level such as "FUNDAMENTAL" whole.
    const QString nivelLongo = QStringLiteral("FUNDAMENTAL");
    DBEdit3 = addEdit(QStringLiteral("DBEdit3"), QStringLiteral("Nível"), QStringLiteral("Nivel"),
                      QRect(8, 124, 30, 22));
    // The width is the text's advance plus 14 pixels of margin: an advance of 80 gives an edit 94
    // wide.
    DBEdit3->resize(QFontMetrics(DBEdit3->font()).horizontalAdvance(nivelLongo) + 14, DBEdit3->height());
    DBEdit3->setCharCase(ui::CharCase::Upper);
    auto* niveis = ui::make<QLabel>(this, QStringLiteral("Label4"),
                                    QRect(DBEdit3->geometry().right() + 9, 127, 300, 16));
    niveis->setText(QStringLiteral("B - Básico M - Médio   S - Superior"));
    setFirstField(DBEdit2);

    ui::DBGrid* lista = grid();
    const int nivel = QFontMetrics(lista->font()).horizontalAdvance(nivelLongo) + 14;
    // The inner width, without frame or scrollbar: a grid 500 wide with a 1-pixel frame and a
    // 16-pixel bar leaves 482, so with a 94-pixel level column the name column gets 482 − 60 − 94
    // = 328.
    const int livre = lista->width() - 2 * lista->frameWidth() -
                      lista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lista);
    lista->addColumn(QStringLiteral("idEscola"), QStringLiteral("Código"), 60);
    lista->addColumn(QStringLiteral("Nome"), QStringLiteral("Nome"), livre - 60 - nivel);
    lista->addColumn(QStringLiteral("Nivel"), QStringLiteral("Nivel"), nivel);

    // Tab goes name, navigator, level, grid, and the focus starts on the navigator.
    setTabOrder(DBEdit2, navigator());
    setTabOrder(navigator(), DBEdit3);
    setTabOrder(DBEdit3, grid());
    navigator()->setFocus();
}

void AbreEscola()
{
    ui::AbreTela(frmEscola);
}
