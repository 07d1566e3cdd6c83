#include "reports/uRelatorioGeral.h"

#include "platform/db/Clock.h"

#include <QPointer>
#include <QTextCursor>
#include <algorithm>
#include <memory>

std::pair<QDate, QDate> PeriodoDoTrimestre(const QDate& hoje)
{
    const int primeiroMes = (hoje.month() - 1) / 3 * 3 + 1;
    const QDate inicio(hoje.year(), primeiroMes, 1);
    return {inicio, inicio.addMonths(3).addDays(-1)};
}

namespace {

QStringList linhasDe(const ui::Memo* memo)
{
    const QString texto = memo->toPlainText();
    return texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
}

// A note holds no more than its box on paper prints: of what was typed or pasted, only the part
// that still fits stays, so that the screen never shows text that the printout would leave out.
// Once a letter was refused the note is full, and further typing is refused until something is
// deleted, so that narrower letters typed after it do not slip in at the end.
void LimitaNota(ui::Memo* memo)
{
    struct Estado {
        QString aceito; // the text as last accepted
        bool cheia = false;
    };
    auto estado = std::make_shared<Estado>();
    estado->aceito = memo->toPlainText();
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, estado] {
        const QString novo = memo->toPlainText();
        const QString& aceito = estado->aceito;
        // The change lies between what the old and the new text share at their ends.
        const qsizetype menor = std::min(aceito.size(), novo.size());
        qsizetype antes = 0;
        while (antes < menor && aceito[antes] == novo[antes])
            ++antes;
        qsizetype depois = 0;
        while (depois < menor - antes && aceito[aceito.size() - 1 - depois] == novo[novo.size() - 1 - depois])
            ++depois;
        const QString inicio = novo.left(antes);
        const QString fim = novo.right(depois);
        const QString inserido = novo.mid(antes, novo.size() - antes - depois);
        if (aceito.size() - antes - depois > 0)
            estado->cheia = false; // something was deleted: there is room again
        const bool recusa = estado->cheia && !inserido.isEmpty();
        if (!recusa && (inserido.isEmpty() || TfrmRelatorioGeralImpressao::NotaCabe(novo))) {
            estado->aceito = novo;
            return;
        }
        // The longest start of the inserted text that still fits.
        qsizetype cabe = 0;
        qsizetype naoCabe = recusa ? 0 : inserido.size();
        while (naoCabe - cabe > 1) {
            const qsizetype meio = (cabe + naoCabe) / 2;
            if (TfrmRelatorioGeralImpressao::NotaCabe(inicio + inserido.left(meio) + fim))
                cabe = meio;
            else
                naoCabe = meio;
        }
        if (cabe > 0 && inserido[cabe - 1].isHighSurrogate())
            --cabe; // never half a character
        // A line break refused leaves the line open to letters.
        const QString recusado = inserido.mid(cabe);
        if (recusado.count(QLatin1Char('\n')) < recusado.size())
            estado->cheia = true;
        estado->aceito = inicio + inserido.left(cabe) + fim;
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(int(antes + cabe));
        cursor.setPosition(int(antes + inserido.size()), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        memo->setTextCursor(cursor);
    });
}

} // namespace

TfrmRelatorioGeral::TfrmRelatorioGeral(QWidget* parent) : ui::Screen(parent)
{
    imgFundo = setBackground(QStringLiteral("imgFundo"), QStringLiteral("Relatório Geral"));
    imgSair = setCloseSpot(QStringLiteral("imgSair"), QStringLiteral("Sair do Sistema"));

    QFont negrito = font();
    negrito.setBold(true);
    ui::label(this, QStringLiteral("Label1"), QRect(40, 90, 400, 18),
              QStringLiteral("Selecione o Período do Relatório:"))
        ->setFont(negrito);
    ui::label(this, QStringLiteral("Label2"), QRect(40, 116, 100, 16), QStringLiteral("De"));
    datainicial = ui::make<ui::DatePicker>(this, QStringLiteral("datainicial"), QRect(40, 134, 120, 22));
    ui::label(this, QStringLiteral("Label3"), QRect(180, 116, 100, 16), QStringLiteral("Até"));
    datafinal = ui::make<ui::DatePicker>(this, QStringLiteral("datafinal"), QRect(180, 134, 120, 22));

    // The three notes, each with its hint.
    QFont dica = font();
    dica.setItalic(true);
    const struct {
        const char* rotulo;
        const char* dica;
        const char* legenda;
        const char* memo;
        ui::Memo** campo;
    } notas[] = {{"Label4", "Label5", "Dúvidas", "Memo2", &Memo2},
                 {"Label6", "Label7", "Sugestões", "Memo3", &Memo3},
                 {"Label8", "Label9", "Observações", "Memo4", &Memo4}};
    int y = 176;
    for (const auto& n : notas) {
        ui::Label* legenda =
            ui::label(this, QString::fromUtf8(n.rotulo), QRect(40, y, 90, 16), QString::fromUtf8(n.legenda));
        legenda->setFont(negrito);
        ui::Label* l = ui::label(this, QString::fromUtf8(n.dica), QRect(134, y, 200, 16),
                                 QStringLiteral("(Máximo de duas linhas)"));
        l->setFont(dica);
        l->setStyleSheet(QStringLiteral("color: gray;"));
        *n.campo = ui::make<ui::Memo>(this, QString::fromUtf8(n.memo), QRect(40, y + 18, 800, 40));
        LimitaNota(*n.campo);
        y += 72;
    }

    btVisualizar = ui::createPictureButton(this, QStringLiteral("btVisualizar"), QStringLiteral("Visualizar"),
                                           ui::ButtonLook::Normal, QRect(40, y + 8, 105, 22));
    connect(btVisualizar, &ui::Picture::clicked, this, &TfrmRelatorioGeral::btVisualizarClick);

    FormCreate();
}

void TfrmRelatorioGeral::FormCreate()
{
    const auto [inicio, fim] = PeriodoDoTrimestre(db::now().date());
    datainicial->setDate(inicio);
    datafinal->setDate(fim);
}

DadosRelatorioGeral TfrmRelatorioGeral::DadosDoRelatorio() const
{
    return {datainicial->date(), datafinal->date(), linhasDe(Memo2), linhasDe(Memo3), linhasDe(Memo4)};
}

void TfrmRelatorioGeral::btVisualizarClick()
{
    // A period the pickers do not show is never printed: the screen stays open to correct it.
    QDate inicio, fim;
    if (!datainicial->readDate(&inicio) || !datafinal->readDate(&fim))
        return;
    TfrmRelatorioGeralImpressao impressao(DadosDoRelatorio());
    impressao.aoFecharPreview = [tela = QPointer<TfrmRelatorioGeral>(this)] {
        if (tela)
            tela->closeScreen();
    };
    impressao.Visualizar();
}

void TfrmRelatorioGeral::imgSairClick()
{
    closeScreen();
}

void AbreRelatorioGeral()
{
    QPointer<TfrmRelatorioGeral> frmRelatorioGeral;
    ui::AbreTela(frmRelatorioGeral);
}
