/*
 * Helpers shared by the member-progress screens: builders for data sources, white panels,
 * captions, notes and framed pictures; the member filter; checks that say what is missing; and
 * readers of the member key from the data module's member dataset. None of them keeps state of its
 * own.
 */
#include "records/ProgressoComum.h"

#include "data/uTabelas.h"
#include "platform/report/Pictures.h"
#include "platform/ui/Dialogs.h"
#include "reports/RelatorioComum.h"

#include <QFile>

ds::DataSource* fonte(QObject* tela, const QString& nome, ds::DataSet* dataSet)
{
    auto* source = new ds::DataSource(dataSet, tela);
    source->setObjectName(nome);
    return source;
}

ui::Panel* painelBranco(QWidget* pai, const QString& nome, const QRect& lugar)
{
    auto* painel = ui::make<ui::Panel>(pai, nome, lugar);
    painel->setFrameShape(QFrame::NoFrame);
    painel->setColor(Qt::white);
    painel->setFocusPolicy(Qt::ClickFocus);
    return painel;
}

QLabel* legenda(QWidget* pai, const QString& texto, const QRect& lugar)
{
    auto* l = ui::label(pai, QString(), lugar, texto);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLabel* nota(QWidget* pai, const QString& texto, const QRect& lugar)
{
    auto* l = ui::label(pai, QString(), lugar, texto);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: #808080"));
    return l;
}

ui::Picture* moldura(QWidget* pai, const QString& nome, const QRect& lugar)
{
    // The frame is a separate sibling, two pixels larger on each side, drawn around the picture
    // rather than holding it. A picture at (10,10) sized 100×80 gets a frame at (8,8) sized
    // 104×84.
    auto* quadro = ui::make<QFrame>(pai, QString(), lugar.adjusted(-2, -2, 2, 2));
    quadro->setFrameShape(QFrame::Box);
    quadro->setStyleSheet(QStringLiteral("QFrame { border: 1px solid #a0a0a0; }"));
    auto* figura = ui::make<ui::Picture>(pai, nome, lugar);
    figura->setStretch(true);
    return figura;
}

void filtraPorDesbravador(ds::DataSet* linhas, qint64 idDesbravador)
{
    linhas->setFiltered(false);
    // The condition compares the key as a plain number; a key of 0 gives "idDesbravador = 0".
    linhas->setFilter(QStringLiteral("idDesbravador = ") + QString::number(idDesbravador));
    linhas->setFiltered(true);
}

bool desbravadorEscolhido(const ui::DBLookupComboBox& seletor)
{
    if (!seletor.keyValue().isNull())
        return true;
    ui::inform(QStringLiteral("Selecione primeiro o desbravador."),
               QStringLiteral("Desbravador não Informado"), ui::Icon::Exclamation);
    return false;
}

void mostraFotoEscolhida(ui::Picture& foto, const ui::DBLookupComboBox& seletor)
{
    // The key is passed on as at least three digits with leading zeros, so key 7 becomes "007".
    const QVariant chave = seletor.keyValue();
    if (chave.isNull())
        foto.clear();
    else
        CarregaFotoDesbravador(foto, QStringLiteral("%1").arg(chave.toLongLong(), 3, 10, QLatin1Char('0')));
}

bool itemInformado(ds::Field* campo, const QString& mensagem, const QString& titulo, QWidget* controle)
{
    if (!campo->isNull())
        return true;
    ui::inform(mensagem, titulo, ui::Icon::Exclamation);
    if (controle)
        controle->setFocus();
    return false;
}

qint64 chaveDesbravador()
{
    ds::DataSet* membros = DM->Desbravador;
    // An inactive or empty member dataset gives 0 instead of reading a field that has no current
    // row.
    return membros->isActive() && !membros->isEmpty() ? DM->DesbravadoridDesbravador->asInteger() : 0;
}

QString textoChaveDesbravador()
{
    ds::DataSet* membros = DM->Desbravador;
    return membros->isActive() && !membros->isEmpty() ? DM->DesbravadoridDesbravador->displayText()
                                                      : QString();
}

void carregaFigura(ui::Picture& figura, const QString& caminho)
{
    QFile arquivo(caminho);
    // A file that cannot be opened gives a null image, and a null image gives an empty pixmap, so
    // the picture is cleared rather than left showing its old content.
    const QImage imagem =
        arquivo.open(QIODevice::ReadOnly) ? rpt::decodePicture(arquivo.readAll()) : QImage();
    figura.setPixmap(imagem.isNull() ? QPixmap() : QPixmap::fromImage(imagem));
}

void descartaLinhaNova(ds::DataSet* linhas)
{
    // Only a row in Insert state is cancelled; an existing row being edited is not touched here.
    if (linhas->isActive() && linhas->state() == ds::State::Insert)
        linhas->cancel();
}
