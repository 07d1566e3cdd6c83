/*
 * Builds a menu screen of three picture buttons, each a plain picture with a highlighted twin laid
 * over it in the same place. Moving the mouse over a plain picture shows its twin, and the twin
 * takes the click and runs the matching handler. Moving over the background hides every twin
 * again. The birthdays choice goes through the AbrirAniversarios hook, and the two unit reports go
 * through the unit and period dialog with their report number.
 */
#include "reports/uRelatoriosDiversos.h"

#include "reports/uSelecionaUnidadePeriodo.h"

#include <QPointer>

std::function<void()> AbrirAniversarios;

namespace {
constexpr QSize kTamanhoEscolha{300, 60};
}

TfrmRelatoriosDiversos::TfrmRelatoriosDiversos(QWidget* parent) : ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmRelatoriosDiversos"));
    imgFundo = setBackground(QStringLiteral("imgFundo"), QStringLiteral("Relatórios Diversos"));
    imgSairTopo = setCloseSpot(QStringLiteral("imgSairTopo"), QStringLiteral("Sair do Sistema"));
    connect(imgFundo, &ui::Picture::mouseMoved, this, &TfrmRelatoriosDiversos::EscondeDestaques);

    const struct {
        const char* nome;
        const char* rotulo;
        ui::Picture** imagem;
        ui::Picture** destaque;
        void (TfrmRelatoriosDiversos::*clique)();
    } escolhas[] = {
        {"imgAniversario", "Aniversariantes", &imgAniversario, &imgAniversarioUp,
         &TfrmRelatoriosDiversos::imgAniversarioUpClick},
        {"imgPontuacaoUnidade", "Pontuação da Unidade", &imgPontuacaoUnidade, &imgPontuacaoUnidadeUp,
         &TfrmRelatoriosDiversos::imgPontuacaoUnidadeUpClick},
        {"imgDesempenho", "Desempenho da Unidade", &imgDesempenho, &imgDesempenhoUp,
         &TfrmRelatoriosDiversos::imgDesempenhoUpClick},
    };
    // Choices are stacked 80 apart from y 160, so with a height of 60 there are 20 between them:
    // the rows run 160–220, 240–300 and 320–380.
    int topo = 160;
    for (const auto& e : escolhas) {
        const QString nome = QString::fromLatin1(e.nome);
        const QString rotulo = QString::fromUtf8(e.rotulo);
        const QRect lugar(QPoint(60, topo), kTamanhoEscolha);
        auto* imagem = ui::make<ui::Picture>(this, nome, lugar);
        imagem->setPixmap(ui::paintButton(lugar.size(), rotulo, ui::ButtonLook::Normal));
        auto* destaque = ui::make<ui::Picture>(this, nome + QStringLiteral("Up"), lugar);
        destaque->setPixmap(ui::paintButton(lugar.size(), rotulo, ui::ButtonLook::Up));
        destaque->setCursor(Qt::PointingHandCursor);
        // Raised so that, once shown, the twin covers the plain picture and receives the mouse
        // instead of it.
        destaque->raise();
        destaque->hide();
        // The plain picture only shows its twin; the twin carries the click.
        connect(imagem, &ui::Picture::mouseMoved, destaque, &QWidget::show);
        connect(destaque, &ui::Picture::clicked, this, e.clique);
        *e.imagem = imagem;
        *e.destaque = destaque;
        // Kept in destaques_ so EscondeDestaques can hide all the twins when the mouse reaches the
        // background.
        destaques_.append(destaque);
        topo += 80;
    }
    // Raised after the loop so the close spot stays above the pictures created after it.
    imgSairTopo->raise();
}

void TfrmRelatoriosDiversos::EscondeDestaques()
{
    for (ui::Picture* destaque : destaques_)
        destaque->hide();
}

void TfrmRelatoriosDiversos::imgAniversarioUpClick()
{
    if (AbrirAniversarios)
        AbrirAniversarios();
}

void TfrmRelatoriosDiversos::imgPontuacaoUnidadeUpClick()
{
    AbreSelecionaUnidadePeriodo(1);
}

void TfrmRelatoriosDiversos::imgDesempenhoUpClick()
{
    AbreSelecionaUnidadePeriodo(2);
}

void AbreRelatoriosDiversos()
{
    QPointer<TfrmRelatoriosDiversos> frmRelatoriosDiversos;
    ui::AbreTela(frmRelatoriosDiversos);
}
