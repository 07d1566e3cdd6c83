/*
 * Builds the general report printout and fills it in while it renders. The constructor lays out
 * four parts in order: a title band with the club's data, the director and the period; a detail
 * band with the question, activity, investiture and class boxes; a sub-detail that lists
 * specialties from Query2; and a summary band with the notes, signatures and footer. While
 * rendering, QRBeforePrint reopens Query2 for the period, QRBand1BeforePrint prints the dates and
 * narrows DM->Desbravador to the director, and QRBand2BeforePrint copies the notes and runs every
 * statement of kConsultas through the shared Query. The member dataset's filter goes back to
 * active members after the preview closes, or when rendering throws.
 */
#include "reports/uRelatorioGeralImpressao.h"

#include "data/uTabelas.h"
#include "platform/report/Fonts.h"
#include "platform/report/TextLayout.h"
#include "reports/EmblemaFixo.h"
#include "reports/RelatorioComum.h"

#include <algorithm>

namespace {

// ---- The statements ----

// How a statement's value is printed.
enum class Familia {
    M,  // member count: the number, zero included
    Y,  // yes/no: "Sim" ticked when above zero, else "Não"
    Y0, // yes/no: "Sim" ticked when zero, else "Não"
    T,  // activity held: its box ticked when above zero
    S,  // baptisms: ticked and the sum printed when above zero, else "-"
    C,  // count or dash
};

// One printed statement; its linha must equal its position in kConsultas counted from 1, because
// consulta() finds a row by index and the layout code names rows only by number.
struct Consulta {
    int linha;
    const char* item; // the printed question or caption
    Familia familia;
    // When fecho is set, the text ends with "BETWEEN" so that Periodo can append ":inicio AND
    // :fim" and then fecho; without fecho it is a complete statement and no dates are bound.
    const char* sql;
    const char* fecho;            // follows the period's values; nullptr: no period
    const char* saida;            // count label (M, C), "Sim" box (Y, Y0), tick box (T, S)
    const char* saida2 = nullptr; // "Não" box (Y, Y0), count label (S)
};

// The notes' memos: two lines of this font, as wide as the box beside their captions.
constexpr int kLinhasNota = 2;
// The memo and its rules start at x 96 and are printable width minus this margin wide; NotaCabe
// measures against the same width, so a note the screen accepts fits the printed box.
constexpr double kMargemNota = 106;

QFont fonteNota()
{
    // Both NotaCabe and the printed memos use this font, so the screen's limit and the printout
    // measure text the same way.
    return arial(9, false, true);
}

constexpr const char* kAte = "";
// Appended after the period, this keeps only rows not yet invested; statement 41 and the
// specialties query both use it.
constexpr const char* kEmAndamento = " AND dtInvestidura IS NULL";

// Counts activities of one type held in the period; like INVESTIDURA and EMBLEMA it ends with
// BETWEEN, so rows built with these macros need a non-null fecho.
#define ATIVIDADE(tipo)                                                                                      \
    "SELECT count(idAtividade) FROM main.tb_atividade WHERE idtipoatividade=" tipo                           \
    " AND datarealizacao BETWEEN "
#define INVESTIDURA(classes)                                                                                 \
    "SELECT count(idDesbravadorClasse) FROM main.tb_desbravador_classe WHERE idClasse IN " classes           \
    " AND dtInvestidura BETWEEN "
#define EMBLEMA(condicao)                                                                                    \
    "SELECT count(idDesbravadorEmblema) FROM main.tb_desbravador_emblema WHERE " condicao                    \
    " AND dtInvestidura BETWEEN "
// Has no BETWEEN and is not tied to the period, so its rows pass nullptr as fecho and ValorUnico
// binds no dates.
#define CLASSE_EM_ANDAMENTO(condicao)                                                                        \
    "SELECT count(idDesbravadorClasse) FROM main.tb_desbravador_classe WHERE " condicao                      \
    " AND dtInvestidura IS NULL"

// Run in this order on every render.
const Consulta kConsultas[] = {
    {1, "Número de Membros", Familia::M,
     "SELECT count(idDesbravador) FROM main.tb_desbravador WHERE ativo=true", nullptr, "QRLabel15"},
    {2, "Realizou reunião com os pais durante o período?", Familia::Y, ATIVIDADE("13"), kAte, "QRShape2",
     "QRShape3"},
    {3, "Houve reunião da diretoria?", Familia::Y,
     "SELECT count(idAta) FROM main.tb_ata WHERE dtata BETWEEN ", kAte, "QRShape4", "QRShape5"},
    {4, "Quantos não batizados participam?", Familia::M,
     "SELECT count(idDesbravador) FROM main.tb_desbravador WHERE batizado=false AND ativo=true", nullptr,
     "QRLabel28"},
    {5, "Quantos estão uniformizados, inclusive a diretoria?", Familia::M,
     "SELECT count(idDesbravador) FROM main.tb_desbravador WHERE ativo=true AND possuiuniformegala=true",
     nullptr, "QRLabel30"},
    {6, "Quantos são membros novos sem uniforme?", Familia::M,
     "SELECT count(idDesbravador) FROM main.tb_desbravador WHERE ativo=true AND possuiuniformegala=false",
     nullptr, "QRLabel32"},
    {7, "Recebeu visita do Regional?", Familia::Y, ATIVIDADE("14"), kAte, "QRShape14", "QRShape15"},
    {8, "Recebeu visita do Pastor Distrital?", Familia::Y, ATIVIDADE("15"), kAte, "QRShape16", "QRShape17"},
    {9, "Realiza o Clube do Livro?", Familia::Y, ATIVIDADE("23"), kAte, "QRShape18", "QRShape19"},
    {10, "Quantos envolvidos na Ação Missionária?", Familia::M,
     "SELECT count(idDesbravador) FROM main.tb_desbravador WHERE ativo=true AND acaomissionaria=true",
     nullptr, "QRLabel27"},
    {11, "Tem uma Classe Bíblica funcionando?", Familia::Y, ATIVIDADE("24"), kAte, "QRShape6", "QRShape7"},
    // A counsellor without a unit must not hide the units that have none: a NULL in a NOT IN
    // list would make every unit look covered.
    {12, "O clube tem um conselheiro para cada unidade?", Familia::Y0,
     "SELECT DISTINCT count(idUnidade) FROM main.tb_unidade WHERE idUnidade NOT IN ( SELECT idUnidade FROM "
     "main.tb_desbravador WHERE idfuncaounidade = 1 AND ativo=true AND idUnidade IS NOT NULL)",
     nullptr, "QRShape12", "QRShape13"},
    {13, "Caminhada Pró-Saúde", Familia::T, ATIVIDADE("1"), kAte, "QRShape23"},
    {14, "Serviço à Comunidade", Familia::T, ATIVIDADE("2"), kAte, "QRShape24"},
    {15, "Voz dos Juvenis", Familia::T, ATIVIDADE("3"), kAte, "QRShape25"},
    {16, "Desfile", Familia::T, ATIVIDADE("4"), kAte, "QRShape26"},
    {17, "Excursão", Familia::T, ATIVIDADE("5"), kAte, "QRShape27"},
    {18, "Acampamento", Familia::T, ATIVIDADE("6"), kAte, "QRShape28"},
    {19, "Programação na Igreja", Familia::T, ATIVIDADE("7"), kAte, "QRShape29"},
    {20, "Batismo", Familia::S,
     "SELECT sum(quantidade) FROM main.tb_atividade WHERE idtipoatividade=8 AND datarealizacao BETWEEN ",
     kAte, "QRShape30", "QRLabel54"},
    {21, "Recolta", Familia::T, ATIVIDADE("9"), kAte, "QRShape32"},
    {22, "Campanhas", Familia::T, ATIVIDADE("10"), kAte, "QRShape33"},
    {23, "Outras", Familia::T, ATIVIDADE("11"), kAte, "QRShape34"},
    {24, "Liderança", Familia::C, INVESTIDURA("(13,14,15)"), kAte, "QRLabel61"},
    {25, "Classes Regulares", Familia::C, INVESTIDURA("(1,2,3,4,5,6)"), kAte, "QRLabel63"},
    {26, "Classes Avançadas", Familia::C, INVESTIDURA("(7,8,9,10,11,12)"), kAte, "QRLabel65"},
    {27, "Lenço", Familia::C, EMBLEMA("idEmblema=1"), kAte, "QRLabel67"},
    {28, "Especialidades", Familia::C,
     "SELECT count(idDesbravadorEspecialidade) FROM main.tb_desbravador_especialidade WHERE dtInvestidura "
     "BETWEEN ",
     kAte, "QRLabel69"},
    {29, "Insígnia de Excelência", Familia::C, EMBLEMA("idEmblema=5"), kAte, "QRLabel71"},
    {30, "Medalhas", Familia::C, EMBLEMA("idEmblema IN (2,3,4)"), kAte, "QRLabel73"},
    {31, "Amigo e Amigo da Natureza", Familia::C, CLASSE_EM_ANDAMENTO("idClasse IN (1,7)"), nullptr,
     "QRLabel83"},
    {32, "Companheiro e Companheiro de Excursionismo", Familia::C, CLASSE_EM_ANDAMENTO("idClasse IN (2,8)"),
     nullptr, "QRLabel84"},
    {33, "Pesquisador e Pesquisador de Campos e Bosques", Familia::C,
     CLASSE_EM_ANDAMENTO("idClasse IN (3,9)"), nullptr, "QRLabel85"},
    {34, "Pioneiro e Pioneiro de Novas Fronteiras", Familia::C, CLASSE_EM_ANDAMENTO("idClasse IN (4,10)"),
     nullptr, "QRLabel86"},
    {35, "Excursionista e Excursionista na Mata", Familia::C, CLASSE_EM_ANDAMENTO("idClasse IN (5,11)"),
     nullptr, "QRLabel87"},
    {36, "Guia e Guia de Exploração", Familia::C, CLASSE_EM_ANDAMENTO("idClasse IN (6,12)"), nullptr,
     "QRLabel88"},
    {37, "Líder", Familia::C, CLASSE_EM_ANDAMENTO("idClasse = 13"), nullptr, "QRLabel92"},
    {38, "Agrupadas", Familia::C, CLASSE_EM_ANDAMENTO("idClasse = 16"), nullptr, "QRLabel93"},
    {39, "Líder Master", Familia::C, CLASSE_EM_ANDAMENTO("idClasse = 14"), nullptr, "QRLabel94"},
    {40, "Líder Master Avançado", Familia::C, CLASSE_EM_ANDAMENTO("idClasse = 15"), nullptr, "QRLabel95"},
    {41, "Treinamento Básico para Diretoria", Familia::C,
     "SELECT count(idDesbravadorClasse) FROM main.tb_desbravador_classe WHERE idClasse = 17 AND dtInicio "
     "BETWEEN ",
     kEmAndamento, "QRLabel90"},
};

#undef ATIVIDADE
#undef INVESTIDURA
#undef EMBLEMA
#undef CLASSE_EM_ANDAMENTO

// linha must lie between 1 and 41; because the rows are numbered 1 to 41 in table order, index
// linha - 1 finds the row.
const Consulta& consulta(int linha)
{
    return kConsultas[linha - 1];
}

// The table's captions are UTF-8 literals with accented letters, so they are decoded as UTF-8
// rather than as Latin-1.
QString texto(const char* s)
{
    return QString::fromUtf8(s);
}

// ---- Layout ----

const QColor kCinza(128, 128, 128);
// The fill behind the period box in the title band.
const QColor kPrata(192, 192, 192);
constexpr double kTick = 12;        // tick box: 12 x 12
// A count's label shares this rectangle with its frame and is centred in it.
constexpr QSizeF kContagem(35, 12); // count box

// A frame drawn as a rectangle without fill.
rpt::Shape* moldura(rpt::Band& band, const QString& nome, const QRectF& r, double espessura = 1)
{
    rpt::Shape* s = band.addShape(nome, r);
    // Without a brush, a frame drawn over other controls does not cover them.
    s->brushStyle = Qt::NoBrush;
    s->penWidth = espessura;
    return s;
}

// The white fill means unticked; marca turns it black when the statement's value calls for a tick.
rpt::Shape* caixaMarcar(rpt::Band& band, const QString& nome, double x, double y)
{
    rpt::Shape* s = band.addShape(nome, QRectF(x, y, kTick, kTick));
    s->brushColor = Qt::white;
    return s;
}

QString nomeLinha(int linha)
{
    // The number is padded to two digits, so row 5 gets the caption name "lbLinha05" and row 24
    // gets "lbLinha24".
    return QStringLiteral("lbLinha%1").arg(linha, 2, 10, QLatin1Char('0'));
}

void marca(rpt::Shape* caixa, bool marcada)
{
    // A tick is shown as a black fill of the box, not as a mark drawn inside it.
    caixa->brushColor = marcada ? Qt::black : Qt::white;
}

// Where the questions of each box go (row numbers, top to bottom).
constexpr int kPerguntas[] = {1, 2, 3, 11, 4, 10, 5, 6, 12, 7, 8, 9};
// Each array gives the print order within its group, which differs from table order; leadership,
// for example, prints row 41 first.
constexpr int kInvestiduras[] = {24, 25, 26};
constexpr int kEmblemas[] = {27, 28, 29, 30};
constexpr int kClassesPares[] = {31, 32, 33, 34, 35, 36};
constexpr int kClassesLideranca[] = {41, 37, 38, 39, 40};

// Detail band geometry.
constexpr double kAlturaTitulo = 172;
constexpr double kLarguraPerguntas = 440;
// It holds the twelve questions: starting at y 8 with a step of 18, the last one ends at 224,
// inside the 232.
constexpr double kAlturaCaixasSuperiores = 232;
constexpr double kPassoPergunta = 18;
constexpr double kPassoLinha = 16;
// The upper boxes end at 232, so a gap of 6 remains; kTopoInferior is 238 + 64 + 6 = 308 in the
// same way.
constexpr double kTopoMeio = 238;
constexpr double kAlturaMeio = 64;
constexpr double kTopoInferior = 308;
constexpr double kAlturaInferior = 146;
// The specialties heading starts at 308 + 146 + 4 = 458, so its side rules run 22 points down to
// this band's bottom.
constexpr double kAlturaDetalhe = 480;
constexpr double kAlturaSubDetalhe = 16;

} // namespace

// ---- Construction: the layout ----

TfrmRelatorioGeralImpressao::TfrmRelatorioGeralImpressao(const DadosRelatorioGeral& dados)
    : QR(QStringLiteral("QR")), Query(*DM->Conexao),
      Query2(std::make_unique<ds::QueryDataSet>(DM->Conexao.get())), dados_(dados)
{
    // Bands are added in print order (title, detail, sub-detail, summary), and each Monta method
    // reads the page width, so the page must be set up before them.
    QR.jobName = QStringLiteral("Relatório Geral");
    MontaTitulo();
    MontaDetalhe();
    MontaSubDetalhe();
    MontaResumo();
    // Runs on every render, so Query2 is reopened with this object's dates each time.
    QR.beforePrint = [this](rpt::Report&) { QRBeforePrint(); };
    QR.afterPreview = [this](rpt::Report&) { QRAfterPreview(); };
}

TfrmRelatorioGeralImpressao::~TfrmRelatorioGeralImpressao() = default;

void TfrmRelatorioGeralImpressao::MontaTitulo()
{
    const double largura = QR.page.printableRect().width();
    rpt::Band* band = QR.addBand(rpt::BandType::Title, QStringLiteral("QRBand1"), kAlturaTitulo);
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand1BeforePrint(); };

    // Inset by 1 and shortened by 4 so that the 2-point pen stays inside the band.
    moldura(*band, QStringLiteral("QRShape1"), QRectF(1, 1, largura - 2, kAlturaTitulo - 4), 2);
    band->addPicture(QStringLiteral("QRImage1"), QRectF(8, 8, 145, 153))->image = EmblemaFixo();
    rotulo(*band, QStringLiteral("QRLabel1"), QRectF(165, 10, 420, 22),
           QStringLiteral("RELATÓRIO DE CLUBE DE DESBRAVADORES"), arial(13, true));

    // Captions and values, one per line.
    struct Linha {
        const char* rotulo;
        const char* legenda;
        const char* valor;
        ds::DataSet* origem;
        const char* campo;
    };
    // The last three rows read DM->Desbravador, which QRBand1BeforePrint narrows to the director's
    // row or hides when there is none.
    const Linha linhas[] = {
        {"lbClube", "CLUBE:", "txtClubeNome", DM->Clube, "Nome"},
        {"lbDistrito", "DISTRITO:", "txtClubeDistrito", DM->Clube, "Distrito"},
        {"lbIgreja", "IGREJA:", "txtClubeIgreja", DM->Clube, "Igreja"},
        {"lbRegiao", "REGIÃO:", "txtClubeRegiao", DM->Clube, "Regiao"},
        {"lbAssociacao", "ASSOCIAÇÃO/MISSÃO:", "txtClubeAssociacao", DM->Clube, "Associacao"},
        {"lbDiretor", "DIRETOR(A):", "QRDBText2", DM->Desbravador, "Nome"},
        {"lbTelefone", "TELEFONE:", "QRDBText8", DM->Desbravador, "Telefone"},
        {"lbEmail", "E-MAIL:", "QRDBText9", DM->Desbravador, "email"},
    };
    // Eight lines at a step of 15 from y 42 end at 162, inside the title's 172.
    double y = 42;
    for (const Linha& l : linhas) {
        rotulo(*band, texto(l.rotulo), QRectF(165, y, 125, 14), texto(l.legenda), arial(8, true));
        band->addDataText(texto(l.valor), QRectF(292, y, 290, 14), l.origem, texto(l.campo))->font = arial(8);
        y += 15;
    }

    // The period, in a silver box at the right.
    const QRectF caixa(largura - 118, 42, 108, 92);
    // The box sits 118 points in from the right edge, level with the first caption line at y 42.
    rpt::Shape* fundo = band->addShape(QStringLiteral("QRShapePeriodo"), caixa);
    fundo->brushColor = kPrata;
    const double x = caixa.left();
    const double w = caixa.width();
    auto centrado = [&](const QString& nome, double topo, const QString& legenda, const QFont& fonte) {
        rotulo(*band, nome, QRectF(x, topo, w, 16), legenda, fonte)->alignment =
            Qt::AlignHCenter | Qt::AlignTop;
    };
    centrado(QStringLiteral("lbPeriodo"), caixa.top() + 6, QStringLiteral("Período"), arial(10, true));
    // Empty when laid out; QRBand1BeforePrint writes the start date here as dd/MM/yyyy, and
    // QRLabel4 below gets the end date.
    centrado(QStringLiteral("QRLabel3"), caixa.top() + 28, QString(), arial(9, true));
    centrado(QStringLiteral("lbA"), caixa.top() + 46, QStringLiteral("a"), arial(8));
    centrado(QStringLiteral("QRLabel4"), caixa.top() + 64, QString(), arial(9, true));
}

void TfrmRelatorioGeralImpressao::MontaCaixaContagem(rpt::Band& band, int linha, double x, double y)
{
    const Consulta& c = consulta(linha);
    // Baptism rows use saida for their tick box, so their count label is saida2; each frame is
    // named "cx" followed by the label's name.
    const QString nome = texto(c.familia == Familia::S ? c.saida2 : c.saida);
    band.addShape(QStringLiteral("cx") + nome, QRectF(QPointF(x, y), kContagem));
    // The "000" caption is only the placeholder until QRBand2BeforePrint writes the value.
    rpt::Label* n =
        rotulo(band, nome, QRectF(QPointF(x, y), kContagem), QStringLiteral("000"), arial(7, true));
    n->alignment = Qt::AlignCenter;
}

void TfrmRelatorioGeralImpressao::MontaPergunta(rpt::Band& band, int linha, double y)
{
    const Consulta& c = consulta(linha);
    rotulo(band, nomeLinha(linha), QRectF(8, y, 330, 14), texto(c.item), arial(8, true));
    // Member counts get only a count box at x 392; the yes/no rows in kPerguntas get a "Sim" box
    // at 346 and a "Não" box at 390.
    if (c.familia == Familia::M) {
        MontaCaixaContagem(band, linha, 392, y + 1);
        return;
    }
    // "Sim" and "Não" tick boxes, each with its caption at its right.
    caixaMarcar(band, texto(c.saida), 346, y + 1);
    rotulo(band, QStringLiteral("lbSim%1").arg(linha), QRectF(361, y, 24, 14), QStringLiteral("Sim"),
           arial(8));
    caixaMarcar(band, texto(c.saida2), 390, y + 1);
    rotulo(band, QStringLiteral("lbNao%1").arg(linha), QRectF(405, y, 28, 14), QStringLiteral("Não"),
           arial(8));
}

void TfrmRelatorioGeralImpressao::MontaAtividade(rpt::Band& band, int linha, double x, double y)
{
    const Consulta& c = consulta(linha);
    caixaMarcar(band, texto(c.saida), x, y + 1);
    rotulo(band, nomeLinha(linha), QRectF(x + 18, y, 150, 14), texto(c.item), arial(8));
    // Of the activity rows, only the baptism row has a count, placed 110 points to the right of
    // its tick box.
    if (c.familia == Familia::S)
        MontaCaixaContagem(band, linha, x + 110, y + 1);
}

void TfrmRelatorioGeralImpressao::MontaDetalhe()
{
    const double largura = QR.page.printableRect().width();
    rpt::Band* band = QR.addBand(rpt::BandType::Detail, QStringLiteral("QRBand2"), kAlturaDetalhe);
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand2BeforePrint(); };

    // Upper left: member questions and yes/no questions.
    moldura(*band, QStringLiteral("shPerguntas"), QRectF(0, 0, kLarguraPerguntas, kAlturaCaixasSuperiores));
    // Twelve rows at a step of 18 from y 8.
    double y = 8;
    for (int linha : kPerguntas) {
        MontaPergunta(*band, linha, y);
        y += kPassoPergunta;
    }

    // Upper right: the activities held.
    const double xAtividades = kLarguraPerguntas + 6;
    moldura(*band, QStringLiteral("shAtividades"),
            QRectF(xAtividades, 0, largura - xAtividades, kAlturaCaixasSuperiores));
    rpt::Label* titulo = rotulo(
        *band, QStringLiteral("lbAtividades"), QRectF(xAtividades + 6, 6, largura - xAtividades - 10, 28),
        QStringLiteral("Atividades importantes do clube neste período:"), arial(8, true));
    titulo->wordWrap = true;
    y = 28;
    // Rows 13 to 23 are the activities and are contiguous in kConsultas; eleven rows at 16 from y
    // 28 end at 204, where the annexe note follows.
    for (int linha = 13; linha <= 23; ++linha) {
        MontaAtividade(*band, linha, xAtividades + 10, y);
        y += kPassoLinha;
    }
    rotulo(*band, QStringLiteral("lbAnexos"), QRectF(xAtividades + 10, y + 2, 200, 12),
           QStringLiteral("* Ver relatório(s) anexo(s)"), arial(7, false, true))
        ->color = kCinza;

    // Middle: investitures and emblems.
    moldura(*band, QStringLiteral("shInvestiduras"), QRectF(0, kTopoMeio, largura, kAlturaMeio));
    rotulo(*band, QStringLiteral("lbInvestidos"), QRectF(8, kTopoMeio + 5, 500, 14),
           QStringLiteral("Quantos foram investidos e/ou receberam emblemas?"), arial(8, true));
    auto linhaDeContagens = [&](const QString& nome, const QString& legenda, double topo,
                                const auto& linhas) {
        rotulo(*band, nome, QRectF(8, topo, 96, 14), legenda, arial(8, true));
        double x = 110;
        for (int linha : linhas) {
            const QString legenda = texto(consulta(linha).item);
            // Each caption is measured in the font it prints with, and the next count moves right
            // by at least 150. A caption 60 wide gives 64, so 40 + 64 + 20 = 124 and the step
            // stays 150; a caption 120 wide gives 124 and a step of 184.
            const double larguraLegenda = rpt::textWidth(legenda, arial(8)) + 4;
            MontaCaixaContagem(*band, linha, x, topo + 1);
            rotulo(*band, nomeLinha(linha), QRectF(x + 40, topo, larguraLegenda, 14), legenda, arial(8));
            x += std::max(150.0, 40 + larguraLegenda + 20);
        }
    };
    linhaDeContagens(QStringLiteral("lbInvestiduras"), QStringLiteral("Investiduras:"), kTopoMeio + 24,
                     kInvestiduras);
    linhaDeContagens(QStringLiteral("lbEmblemas"), QStringLiteral("Emblemas:"), kTopoMeio + 42, kEmblemas);

    // Lower: members working on each class.
    moldura(*band, QStringLiteral("shClasses"), QRectF(0, kTopoInferior, largura, kAlturaInferior));
    rotulo(*band, QStringLiteral("lbCumprindo"), QRectF(8, kTopoInferior + 5, 500, 14),
           QStringLiteral("Quantos estão cumprindo os requisitos das seguintes classes?"), arial(8, true));
    // Two columns, at x 8 and x 380, each a heading followed by its counts at a step of 16 from
    // kTopoInferior + 42.
    auto colunaDeContagens = [&](const QString& nome, const QString& legenda, double x, const auto& linhas) {
        rotulo(*band, nome, QRectF(x, kTopoInferior + 24, 320, 14), legenda, arial(8, true, true));
        double topo = kTopoInferior + 42;
        for (int linha : linhas) {
            MontaCaixaContagem(*band, linha, x, topo + 1);
            rotulo(*band, nomeLinha(linha), QRectF(x + 40, topo, 280, 14), texto(consulta(linha).item),
                   arial(8));
            topo += kPassoLinha;
        }
    };
    colunaDeContagens(QStringLiteral("lbRegularesAvancadas"),
                      QStringLiteral("Classes Regulares e Classes Avançadas"), 8, kClassesPares);
    colunaDeContagens(QStringLiteral("lbLideranca"), QStringLiteral("Liderança"), 380, kClassesLideranca);

    // The heading of the specialties, its frame continued by the sub-detail's rules.
    const double topo = kTopoInferior + kAlturaInferior + 4;
    rotulo(*band, QStringLiteral("lbEspecialidades"), QRectF(8, topo + 4, 500, 14),
           QStringLiteral("Quais as Especialidades que estão fazendo no período?"), arial(8, true));
    rpt::Shape* cima = band->addShape(QStringLiteral("shEspecialidadesTopo"), QRectF(0, topo, largura, 1),
                                      rpt::ShapeType::HorizontalLine);
    cima->penWidth = 1;
    // There is no rule at the bottom: the left and right rules run to the band's bottom, where the
    // sub-detail's left and right frame carries them on for each specialty.
    band->addShape(QStringLiteral("shEspecialidadesEsquerda"),
                   QRectF(-0.5, topo + 0.5, 1, kAlturaDetalhe - topo), rpt::ShapeType::VerticalLine);
    band->addShape(QStringLiteral("shEspecialidadesDireita"),
                   QRectF(largura - 0.5, topo + 0.5, 1, kAlturaDetalhe - topo), rpt::ShapeType::VerticalLine);
}

void TfrmRelatorioGeralImpressao::MontaSubDetalhe()
{
    const double largura = QR.page.printableRect().width();
    // One row is printed for each row that QRBeforePrint leaves open in Query2.
    rpt::SubDetail* sub = QR.addSubDetail(QStringLiteral("QRSubDetail1"), kAlturaSubDetalhe);
    sub->setDataSet(Query2.get());
    sub->frame.left = true;
    sub->frame.right = true;
    sub->addDataText(QStringLiteral("txtEspecialidade"), QRectF(16, 1, largura - 32, 14), Query2.get(),
                     QStringLiteral("nome"))
        ->font = arial(8);
}

bool TfrmRelatorioGeralImpressao::NotaCabe(const QString& nota)
{
    // Measures against a default page setup rather than QR's page, so the screen can call it while
    // typing with no report built. A note that breaks into three lines, or whose line is wider
    // than largura, is refused.
    const double largura = rpt::PageSetup().printableRect().width() - kMargemNota;
    const QFont fonte = fonteNota();
    const QStringList linhas = rpt::breakLines(nota, fonte, largura, true);
    // Blanks past the end of the last line would be typed and never seen.
    return linhas.size() <= kLinhasNota &&
           std::all_of(linhas.begin(), linhas.end(),
                       [&](const QString& linha) { return rpt::textWidth(linha, fonte) <= largura; });
}

void TfrmRelatorioGeralImpressao::MontaResumo()
{
    const double largura = QR.page.printableRect().width();
    // Created with height 0; its height is set at the end, once the notes, signatures and footer
    // have been placed.
    rpt::Band* band = QR.addBand(rpt::BandType::Summary, QStringLiteral("QRBand3"), 0);

    // The three notes: a memo of two lines over ruled lines each.
    const QFont fonteMemo = fonteNota();
    const double linha = rpt::lineHeight(fonteMemo);
    // Each note takes its two lines plus 14 for the caption and spacing.
    const double passo = kLinhasNota * linha + 14;
    struct Nota {
        const char* rotulo;
        const char* legenda;
        const char* memo;
    };
    const Nota notas[] = {{"lbDuvidas", "Dúvidas:", "QRMemo1"},
                          {"lbSugestoes", "Sugestões:", "QRMemo2"},
                          {"lbObservacoes", "Observações:", "QRMemo3"}};
    double y = 8;
    for (const Nota& n : notas) {
        rotulo(*band, texto(n.rotulo), QRectF(8, y, 84, 14), texto(n.legenda), arial(8, true));
        // One dotted rule under each memo line, at y + linha and y + 2 × linha.
        for (int i = 1; i <= kLinhasNota; ++i) {
            rpt::Shape* regua = band->addShape(QStringLiteral("shRegua%1_%2").arg(texto(n.memo)).arg(i),
                                               QRectF(96, y + i * linha, largura - kMargemNota, 1),
                                               rpt::ShapeType::HorizontalLine);
            regua->penStyle = Qt::DotLine;
            regua->penColor = kCinza;
        }
        rpt::Memo* memo =
            band->addMemo(texto(n.memo), QRectF(96, y, largura - kMargemNota, kLinhasNota * linha));
        memo->font = fonteMemo;
        y += passo;
    }
    // The frame is drawn after the loop because its height is the final y.
    moldura(*band, QStringLiteral("shNotas"), QRectF(0, 0, largura, y));

    // Signatures.
    const double topoAssinaturas = y + 6;
    const double alturaAssinaturas = 64;
    moldura(*band, QStringLiteral("shAssinaturas"), QRectF(0, topoAssinaturas, largura, alturaAssinaturas));
    // Signature lines sit 40 below the top of their box, and their captions sit 4 below the lines.
    const double linhaAssinatura = topoAssinaturas + 40;
    const struct {
        const char* nome;
        const char* legenda;
        double x;
    } assinaturas[] = {{"Secretario", "Assinatura do(a) Secretário(a)", 30},
                       {"Diretor", "Assinatura do(a) Diretor(a)", largura - 300}};
    for (const auto& a : assinaturas) {
        band->addShape(QStringLiteral("shAssinatura") + texto(a.nome), QRectF(a.x, linhaAssinatura, 270, 1),
                       rpt::ShapeType::HorizontalLine);
        rotulo(*band, QStringLiteral("lbAssinatura") + texto(a.nome),
               QRectF(a.x, linhaAssinatura + 4, 270, 14), texto(a.legenda), arial(8))
            ->alignment = Qt::AlignHCenter | Qt::AlignTop;
    }

    // The footer starts 4 below the signatures box, and the band's height adds the footer's own
    // height to that.
    const Rodape rodape =
        MontaRodape(*band, VarianteRodape::A, {.topo = topoAssinaturas + alturaAssinaturas + 4});
    band->height = topoAssinaturas + alturaAssinaturas + 4 + rodape.altura;
}

// ---- Handlers ----

void TfrmRelatorioGeralImpressao::QRBeforePrint()
{
    // The dataset is closed before its statement changes, and the dates are bound after setSql,
    // once the new statement has been set.
    Query2->close();
    Query2->setSql(
        QStringLiteral("SELECT nome FROM main.tb_especialidade WHERE idEspecialidade IN (SELECT "
                       "idEspecialidade FROM main.tb_desbravador_especialidade WHERE dtInicio BETWEEN ") +
        Periodo(texto(kEmAndamento)) + QStringLiteral(")"));
    ValoresPeriodo(Query2->query());
    Query2->open();
}

void TfrmRelatorioGeralImpressao::QRBand1BeforePrint()
{
    QR.find<rpt::Label>(QStringLiteral("QRLabel3"))->caption =
        dados_.inicio.toString(QStringLiteral("dd/MM/yyyy"));
    QR.find<rpt::Label>(QStringLiteral("QRLabel4"))->caption =
        dados_.fim.toString(QStringLiteral("dd/MM/yyyy"));

    // The director (club function 8): the member dataset narrowed to that row while rendering.
    const QVariant diretor =
        ValorUnico(QStringLiteral("SELECT idDesbravador FROM main.tb_desbravador WHERE idFuncaoClube = 8"));
    if (DM->Desbravador->isEmpty())
        return;
    // With no director the value is null, so the text is empty and the three director fields are
    // disabled while the dataset keeps its filter.
    const bool haDiretor = !db::valueToString(diretor).isEmpty();
    if (haDiretor) {
        // The filter is turned off, replaced and turned on again so that the new expression takes
        // effect.
        DM->Desbravador->setFiltered(false);
        DM->Desbravador->setFilter(QStringLiteral("idDesbravador = ") +
                                   QString::number(db::valueToInt(diretor)));
        DM->Desbravador->setFiltered(true);
    }
    for (const char* nome : {"QRDBText2", "QRDBText8", "QRDBText9"})
        QR.control(texto(nome))->enabled = haDiretor;
}

void TfrmRelatorioGeralImpressao::QRBand2BeforePrint()
{
    // These memos are in the summary band, which prints after this detail band, so they already
    // hold the notes when it prints.
    QR.find<rpt::Memo>(QStringLiteral("QRMemo1"))->lines = dados_.duvidas;
    QR.find<rpt::Memo>(QStringLiteral("QRMemo2"))->lines = dados_.sugestoes;
    QR.find<rpt::Memo>(QStringLiteral("QRMemo3"))->lines = dados_.observacoes;

    // Every statement runs on each render of this band, one after another through the single
    // shared Query.
    for (const Consulta& c : kConsultas) {
        QString sql = texto(c.sql);
        if (c.fecho)
            sql += Periodo(texto(c.fecho));
        // Dates are bound only for statements that carry a period.
        const QVariant valor = ValorUnico(sql, c.fecho != nullptr);
        const qint64 n = db::valueToInt(valor);

        auto label = [&](const char* nome) { return QR.find<rpt::Label>(texto(nome)); };
        auto shape = [&](const char* nome) { return QR.find<rpt::Shape>(texto(nome)); };
        switch (c.familia) {
        case Familia::M:
            label(c.saida)->caption = QString::number(n);
            break;
        case Familia::Y:
            marca(shape(c.saida), n > 0);
            // Exactly one of the two boxes is ticked: "Não" when the count is zero or below.
            marca(shape(c.saida2), n <= 0);
            break;
        case Familia::Y0:
            // For row 12 the count is the number of units without a counsellor, so zero ticks
            // "Sim".
            marca(shape(c.saida), n == 0);
            marca(shape(c.saida2), n != 0);
            break;
        case Familia::T:
            marca(shape(c.saida), n > 0);
            break;
        case Familia::S:
            marca(shape(c.saida), n > 0);
            // Prints the sum as the database returned it rather than the whole number n.
            label(c.saida2)->caption = n > 0 ? db::valueToString(valor) : QStringLiteral("-");
            break;
        case Familia::C:
            label(c.saida)->caption = n > 0 ? QString::number(n) : QStringLiteral("-");
            break;
        }
    }
}

void TfrmRelatorioGeralImpressao::QRAfterPreview()
{
    // The screen's callback runs first; the member filter is restored afterwards either way.
    if (aoFecharPreview)
        aoFecharPreview();
    RestauraFiltroDesbravador();
}

void TfrmRelatorioGeralImpressao::Visualizar()
{
    try {
        // On success, restoring the filter is left to QRAfterPreview.
        AbreRelatorio(QR);
    } catch (...) {
        // The render may have left the member dataset on the director's row.
        RestauraFiltroDesbravador();
        // Rethrown after the restore so that the caller still sees the failure.
        throw;
    }
}

// ---- Queries ----

// The period as the statements continue their BETWEEN, then the closing text; the dates are the
// statement's values :inicio and :fim (ValoresPeriodo).
QString TfrmRelatorioGeralImpressao::Periodo(const QString& fecho)
{
    // For example, Periodo(" AND dtInvestidura IS NULL") gives ":inicio AND :fim AND dtInvestidura
    // IS NULL".
    return QStringLiteral(":inicio AND :fim") + fecho;
}

void TfrmRelatorioGeralImpressao::ValoresPeriodo(db::Query& consulta) const
{
    // Bound by name to the :inicio and :fim that Periodo writes, so a statement must contain both
    // names before these calls.
    consulta.bindDate(QStringLiteral("inicio"), dados_.inicio);
    consulta.bindDate(QStringLiteral("fim"), dados_.fim);
}

// First column of the first row; null when there is no row.
QVariant TfrmRelatorioGeralImpressao::ValorUnico(const QString& sql, bool comPeriodo)
{
    // Every statement reuses this one query, so it is closed and cleared each time before the next
    // text is set.
    Query.close();
    Query.clear();
    Query.setSql(sql);
    if (comPeriodo)
        ValoresPeriodo(Query);
    Query.open();
    // When there is no row, the null result becomes 0 for counts and an empty string for the
    // director test.
    return Query.isEmpty() ? QVariant() : Query.rows().first().value(0);
}

void TfrmRelatorioGeralImpressao::RestauraFiltroDesbravador()
{
    // Sets the filter to active members regardless of what it was before the report changed it.
    DM->Desbravador->setFiltered(false);
    DM->Desbravador->setFilter(QStringLiteral("ativo = true"));
    DM->Desbravador->setFiltered(true);
}
