/*
 * Builds the parents' authorization, one page per row of DM->DesbravadorEvento. A title band
 * carries the club header, title and crest. Each detail band holds the event block from
 * DM->Evento, the participant's name, telephone and blood type, boxes for medical notes, the
 * declaration and the guardian's signature line. A child band under each detail adds the
 * director's and secretary's signature lines, and a page footer closes each page. The detail's
 * handler forces a page break for every row after the first. MontaAssinaturas must run after
 * MontaDetalhe, because it attaches its band to the report's detail band.
 */
#include "reports/uEventoAutorizacaoImpressao.h"

#include "data/uTabelas.h"
#include "platform/report/DataSetBinding.h"
#include "platform/report/TextLayout.h"
#include "reports/ImpressaoParticipantes.h"
#include "reports/RelatorioComum.h"

using namespace impressao;

namespace {

// The declaration's two paragraphs, printed in the memo with an empty line between them.
const char* const kDeclaracao1 =
    "Consciente dos grandes benefícios recebidos através do Clube de Desbravadores, abdico por meio desta, "
    "de responsabilizar em qualquer instância judicial a liderança do Clube em todos os níveis, bem como a "
    "Igreja Adventista do Sétimo Dia, por qualquer dano causado ou sofrido por meu filho(a), devido à sua "
    "própria atuação. ";
const char* const kDeclaracao2 =
    "Em caso de acidente, autorizo a diretoria a tomar toda e qualquer providência necessária ao "
    "estabelecimento da saúde de meu filho(a), junto à equipe médica, ou profissionais da saúde.";

} // namespace

TfrmEventoAutorizacaoImpressao::TfrmEventoAutorizacaoImpressao() : QR(QStringLiteral("QR"))
{
    QR.title = QStringLiteral("Ficha de Autorização");
    QR.setDataSet(DM->DesbravadorEvento);
    MontaTitulo();
    MontaDetalhe();
    MontaAssinaturas();
    MontaRodapePagina();
}

void TfrmEventoAutorizacaoImpressao::Visualizar()
{
    AbreRelatorio(QR);
}

void TfrmEventoAutorizacaoImpressao::MontaTitulo()
{
    const double largura = QR.page.printableRect().width();
    rpt::Band* band = QR.addBand(rpt::BandType::Title, QStringLiteral("QRBand1"), 0);
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand1BeforePrint(); };
    const CabecalhoClube cabecalho = MontaCabecalhoClube(*band);
    // The title starts 6 points below the club header, and the band ends 8 points below the title.
    const double y = cabecalho.altura + 6;
    const QFont fonte = verdana(12, true);
    rotulo(*band, QStringLiteral("lbTitulo"), QRectF(0, y, largura, rpt::lineHeight(fonte)),
           QStringLiteral("AUTORIZAÇÃO"), fonte)
        ->alignment = Qt::AlignHCenter | Qt::AlignTop;
    band->height = y + rpt::lineHeight(fonte) + 8;
}

void TfrmEventoAutorizacaoImpressao::MontaDetalhe()
{
    const double largura = QR.page.printableRect().width();
    rpt::Band* band = QR.addBand(rpt::BandType::Detail, QStringLiteral("QRBand2"), 0);
    // The band is passed on so the handler can set forceNewPage on it.
    band->beforePrint = [this](rpt::Band& b, bool&) { QRBand2BeforePrint(b); };
    // The detail is framed on all four sides.
    band->frame = {true, true, true, true};
    const QFont legenda = verdana(7, true);
    const QFont texto = verdana(9);

    OrigemEvento evento;
    evento.descricao = textoCampo(DM->Evento, QStringLiteral("Descricao"));
    evento.inicio = textoData(DM->Evento, QStringLiteral("dtInicioEvento"));
    evento.fim = textoData(DM->Evento, QStringLiteral("dtFinalEvento"));
    evento.local = textoCampo(DM->Evento, QStringLiteral("LocalEvento"));
    evento.dataSaida = textoData(DM->Evento, QStringLiteral("dtSaida"));
    evento.horaSaida = textoCampo(DM->Evento, QStringLiteral("HoraSaida"));
    evento.dataRetorno = textoData(DM->Evento, QStringLiteral("dtRetorno"));
    evento.horaRetorno = textoCampo(DM->Evento, QStringLiteral("HoraRetorno"));
    // MontaBlocoEvento is given the top of the block; starting at 0, its result becomes the y for
    // the participant row.
    double y = MontaBlocoEvento(*band, 0, evento);

    // The participant: name, telephone, blood type.
    const double c1 = 400, c2 = 560;
    rotulo(*band, QStringLiteral("lbDesbravador"), QRectF(4, y + 3, c1 - 8, 12),
           QStringLiteral("DESBRAVADOR"), legenda);
    valor(*band, QStringLiteral("QRDBText1"), QRectF(4, y + 16, c1 - 8, 15),
          rpt::fieldText(DM->DesbravadorEvento, QStringLiteral("lkDesbravador")), verdana(9, true));
    rotulo(*band, QStringLiteral("lbTelefone"), QRectF(c1 + 4, y + 3, c2 - c1 - 8, 12),
           QStringLiteral("TELEFONE"), legenda);
    valor(*band, QStringLiteral("QRDBText2"), QRectF(c1 + 4, y + 16, c2 - c1 - 8, 15),
          textoTelefone(DM->DesbravadorEvento, QStringLiteral("lkTelefone")), texto);
    rotulo(*band, QStringLiteral("lbTipoSanguineo"), QRectF(c2 + 4, y + 3, largura - c2 - 8, 12),
           QStringLiteral("TIPO SANGUINEO"), legenda);
    valor(*band, QStringLiteral("QRDBText3"), QRectF(c2 + 4, y + 16, largura - c2 - 8, 15),
          rpt::fieldText(DM->DesbravadorEvento, QStringLiteral("lkTipoSanguineo")), texto);
    // The column dividers are 34 points high, the height of the participant row, and the row is
    // ruled above and below.
    linhaVertical(*band, QStringLiteral("shParticipanteColuna1"), c1, y, 34);
    linhaVertical(*band, QStringLiteral("shParticipanteColuna2"), c2, y, 34);
    linhaHorizontal(*band, QStringLiteral("shParticipanteTopo"), 0, y, largura);
    y += 34;
    linhaHorizontal(*band, QStringLiteral("shParticipanteBase"), 0, y, largura);

    // Medical notes, filled in by hand.
    rotulo(*band, QStringLiteral("lbTratamento"), QRectF(4, y + 4, 220, 12),
           QStringLiteral("REALIZANDO TRATAMENTO PARA"), legenda);
    // A dotted line for handwriting runs from x 180 to 10 points before the right edge.
    linhaHorizontal(*band, QStringLiteral("shTratamento"), 180, y + 15, largura - 190, Qt::DotLine);
    y += 24;
    // Two side-by-side boxes, each half the width less 12, are left blank for medication and how
    // it is given.
    const double metade = largura / 2;
    const double alturaColunas = 80;
    moldura(*band, QStringLiteral("shMedicacao"), QRectF(8, y, metade - 12, alturaColunas));
    moldura(*band, QStringLiteral("shAplicacao"), QRectF(metade + 4, y, metade - 12, alturaColunas));
    rotulo(*band, QStringLiteral("lbMedicacao"), QRectF(12, y + 3, metade - 20, 12),
           QStringLiteral("MEDICAÇÃO"), legenda)
        ->alignment = Qt::AlignHCenter | Qt::AlignTop;
    rotulo(*band, QStringLiteral("lbAplicacao"), QRectF(metade + 8, y + 3, metade - 20, 12),
           QStringLiteral("APLICAÇÃO"), legenda)
        ->alignment = Qt::AlignHCenter | Qt::AlignTop;
    y += alturaColunas + 10;

    // The declaration, in a box of fixed size.
    const QFont fonteDeclaracao = verdana(8);
    // The memo's height is fixed at seven Verdana 8 lines, whatever the text's length, and word
    // wrap fits the text to its width.
    rpt::Memo* declaracao = band->addMemo(
        QStringLiteral("QRMemo1"), QRectF(12, y, largura - 24, 7 * rpt::lineHeight(fonteDeclaracao)),
        {QString::fromUtf8(kDeclaracao1), QString(), QString::fromUtf8(kDeclaracao2)});
    declaracao->font = fonteDeclaracao;
    declaracao->wordWrap = true;
    // The seven lines plus 36 points leave space above the guardian's signature line.
    y += 7 * rpt::lineHeight(fonteDeclaracao) + 36;

    // The guardian's line is 340 points wide and centred on the page.
    assinatura(*band, QStringLiteral("Responsavel"), largura / 2 - 170, y, 340,
               QStringLiteral("PAI/MÃE OU RESPONSÁVEL LEGAL"));
    // The detail band ends 24 points below the signature line's top.
    band->height = y + 24;
}

void TfrmEventoAutorizacaoImpressao::MontaAssinaturas()
{
    const double largura = QR.page.printableRect().width();
    // Finds the detail band created by MontaDetalhe, so that method has to run first.
    rpt::Band* detalhe = QR.band(rpt::BandType::Detail);
    // The 64-point child band prints after each detail, keeping the staff signatures on the
    // participant's page.
    rpt::Band* band = detalhe->addChild(QStringLiteral("QRChildBand1"), 64);
    // The two signatures are each half the width less 60, placed 30 points in from each edge.
    const double w = largura / 2 - 60;
    assinatura(*band, QStringLiteral("Diretor"), 30, 40, w, QStringLiteral("DIRETOR(A)"));
    assinatura(*band, QStringLiteral("Secretario"), largura - 30 - w, 40, w, QStringLiteral("SECRETÁRIO(A)"));
}

void TfrmEventoAutorizacaoImpressao::MontaRodapePagina()
{
    rpt::Band* band = QR.addBand(rpt::BandType::PageFooter, QStringLiteral("QRBand3"), 0);
    // The footer starts 4 points down, and the band is 4 points taller than the footer.
    const Rodape rodape = MontaRodape(*band, VarianteRodape::A, {.topo = 4});
    band->height = rodape.altura + 4;
}

void TfrmEventoAutorizacaoImpressao::QRBand1BeforePrint()
{
    CarregaBrasaoClube(*QR.find<rpt::Picture>(QStringLiteral("imgBrasao")));
}

void TfrmEventoAutorizacaoImpressao::QRBand2BeforePrint(rpt::Band& band)
{
    // Every participant but the first starts a page of its own.
    band.forceNewPage = QR.detailNumber() > 1;
}
