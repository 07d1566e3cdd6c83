/*
 * Builds the member-file report in code: a title band with the club header, a detail band laid out
 * section by section through Secao, a subdetail with one line per class row, and a summary band
 * with the footer. The report-level handler filters the class and specialty data sets to the
 * current member before anything prints. The detail band's handler then puts every control back at
 * its laid-out rectangle, grows the wrapped texts, pushes lower lines down, and fills the photo
 * and the yes/no labels. MontaDetalhe records the detail band's controls and height once, and each
 * print starts again from that record.
 */
#include "reports/uRelFichaDesbravador.h"

#include "data/uTabelas.h"
#include "platform/report/Fonts.h"
#include "platform/report/TextLayout.h"
#include "reports/RelatorioComum.h"

#include <algorithm>
#include <map>

namespace {

// The thirteen yes/no answers: label name and column.
const struct {
    // Name given to the answer label by Secao::simNao; QRBand2BeforePrint finds the label by this
    // name, so it must match the string passed there.
    const char* rotulo;
    // Member column read as a boolean to choose the label's caption.
    const char* coluna;
} kSimNao[] = {{"tetano", "vacinatetano"},
               {"coracao", "coracao"},
               {"asma", "asma"},
               {"diabetes", "diabetes"},
               {"epilepsia", "epilepsia"},
               {"hemofilia", "hemofilia"},
               {"picadasinsetos", "picadasinsetos"},
               {"perfumes", "poperfumes"},
               {"unifatividades", "PossuiUniformeAtividade"},
               {"unifgala", "PossuiUniformeGala"},
               {"foidesbravador", "FoiDesbravador"},
               {"batizado", "Batizado"},
               {"ativo", "Ativo"}};

const QColor kMoneyGreen(192, 220, 192);

constexpr double kPasso = 17;  // one line of a section
constexpr double kBarra = 18;  // a section's title bar
constexpr double kEspaco = 14; // between two items of a line
// Also sets how low the first section reaches, since the next section starts below the photo if
// the photo ends lower than the last line.
constexpr double kFoto = 126;  // the photo's frame

// Places the items of one section line by line, left to right.
class Secao {
  public:
    // Keeps a reference to the band, so the band must outlive the Secao; the cursor stays at (0,
    // 0) until abre sets it.
    Secao(rpt::Band& band, double largura) : band_(band), largura_(largura) {}

    // A full-width light green bar with the section's title; the lines start under it.
    void abre(const QString& nome, const QString& titulo, double y)
    {
        // Control names are the prefix plus the section name, so each section passed to abre needs
        // its own name.
        rpt::Shape* barra = band_.addShape(QStringLiteral("sh") + nome, QRectF(0, y, largura_, kBarra));
        barra->brushColor = kMoneyGreen;
        barra->penColor = kMoneyGreen;
        rpt::Label* l =
            band_.addLabel(QStringLiteral("lb") + nome, QRectF(4, y + 2, largura_ - 8, 14), titulo);
        l->font = verdana(8, true);
        // The first line starts 5 below the bar: a section opened at y = 0 has its first line at
        // 23.
        y_ = y + kBarra + 5;
        x_ = 0;
    }
    void proximaLinha()
    {
        // Each line is the fixed step tall whatever it holds; extra height from wrapped text is
        // added only at print time, by TextosInteiros.
        y_ += kPasso;
        x_ = 0;
    }
    double y() const { return y_; }

    // A bold caption with the value of a member column after it.
    rpt::DataText* campo(const QString& legenda, const QString& coluna, double larguraValor)
    {
        // The caption is named "lb" plus the column and the value "db" plus the column.
        legendaEm(legenda, QStringLiteral("lb") + coluna);
        rpt::DataText* t = band_.addDataText(QStringLiteral("db") + coluna, QRectF(x_, y_, larguraValor, 14),
                                             DM->Desbravador, coluna);
        t->font = verdana(7);
        // Moves the cursor past the value and the gap, so the next item on the line starts kEspaco
        // further right.
        x_ += larguraValor + kEspaco;
        return t;
    }
    // A text that prints whole: wrapped into its width, its line growing and the lines under it
    // moving down (TextosInteiros). It takes the room left on its line, up to `direita`.
    rpt::DataText* campoInteiro(const QString& legenda, const QString& coluna, double direita)
    {
        // The caption is placed here, before the width is taken; campo then gets an empty caption,
        // which legendaEm skips.
        legendaEm(legenda, QStringLiteral("lb") + coluna);
        // The value's width is what remains from the cursor, now past the caption, to `direita`: a
        // caption ending at 300 with direita 400 gives a value 100 wide; the cursor then lands at
        // direita plus kEspaco.
        rpt::DataText* t = campo(QString(), coluna, direita - x_);
        t->wordWrap = true;
        // Only texts the caller appends to inteiros_ are measured and move the lines below them,
        // so each call in MontaDetalhe appends the returned pointer.
        t->autoStretch = true;
        return t;
    }
    // A bold caption with a yes/no label after it, filled when the band prints.
    void simNao(const QString& legenda, const QString& rotulo)
    {
        // The caption gets the suffix because the answer label itself takes the bare name from
        // kSimNao.
        legendaEm(legenda, QStringLiteral("lb") + rotulo + QStringLiteral("Legenda"));
        // Shows "Não" until QRBand2BeforePrint sets the caption from the member's column.
        rpt::Label* l = band_.addLabel(rotulo, QRectF(x_, y_, 26, 14), QStringLiteral("Não"));
        l->font = verdana(7);
        x_ += 26 + kEspaco;
    }
    // A value alone, under the previous one's caption (the mother under the father).
    void valorEm(double x, const QString& coluna, double largura)
    {
        // Unlike campo, this neither adds a caption nor moves the cursor; x is given by the
        // caller.
        rpt::DataText* t = band_.addDataText(QStringLiteral("db") + coluna, QRectF(x, y_, largura, 14),
                                             DM->Desbravador, coluna);
        t->font = verdana(7);
    }
    double x() const { return x_; }

  private:
    // Measures the caption in the bold caption font plus 4 of padding and advances the cursor by
    // that amount; an empty caption adds nothing.
    void legendaEm(const QString& legenda, const QString& nome)
    {
        if (legenda.isEmpty())
            return;
        const QFont fonte = verdana(7, true);
        const double w = rpt::textWidth(legenda, fonte) + 4;
        band_.addLabel(nome, QRectF(x_, y_, w, 14), legenda)->font = fonte;
        x_ += w;
    }

    rpt::Band& band_;
    double largura_;
    // Left edge of the next item on the current line.
    double x_ = 0;
    // Top of the current line.
    double y_ = 0;
};

} // namespace

TfrmFichaDesbravador::TfrmFichaDesbravador() : QrFichaDesbravador(QStringLiteral("QrFichaDesbravador"))
{
    QrFichaDesbravador.title = QStringLiteral("Ficha Desbravador");
    MontaTitulo();
    MontaDetalhe();
    MontaClasses();
    MontaResumo();
    // Wired after the bands exist.
    QrFichaDesbravador.beforePrint = [this](rpt::Report&) { QrFichaDesbravadorBeforePrint(); };
}

void TfrmFichaDesbravador::MontaTitulo()
{
    const double largura = QrFichaDesbravador.page.printableRect().width();
    rpt::Band* band = QrFichaDesbravador.addBand(rpt::BandType::Title, QStringLiteral("QRBand1"), 0);
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand1BeforePrint(); };
    // The club header sets the band's upper part; the rule goes 6 below it and the band ends 8
    // below the rule.
    const CabecalhoClube cabecalho = MontaCabecalhoClube(*band);
    const double y = cabecalho.altura + 6;
    band->addShape(QStringLiteral("QRShape1"), QRectF(0, y, largura, 1), rpt::ShapeType::HorizontalLine);
    band->height = y + 8;
}

void TfrmFichaDesbravador::MontaDetalhe()
{
    const double largura = QrFichaDesbravador.page.printableRect().width();
    // Created with height 0; the height is set once every section is placed.
    rpt::Band* band = QrFichaDesbravador.addBand(rpt::BandType::Detail, QStringLiteral("QRBand2"), 0);
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand2BeforePrint(); };
    Secao s(*band, largura);

    s.abre(QStringLiteral("Pessoais"), QStringLiteral("Informações Pessoais"), 0);
    // The photo in its frame at the right of the section.
    const double topoFoto = s.y();
    // No brush, so the frame is drawn only as an outline around the picture.
    band->addShape(QStringLiteral("shFoto"), QRectF(largura - kFoto, topoFoto, kFoto, kFoto))->brushStyle =
        Qt::NoBrush;
    // Inset by 3 on each side: a 120 by 120 picture inside the 126 frame.
    band->addPicture(QStringLiteral("imgDesbravador"),
                     QRectF(largura - kFoto + 3, topoFoto + 3, kFoto - 6, kFoto - 6));
    s.campo(QStringLiteral("Código:"), QStringLiteral("idDesbravador"), 60);
    s.proximaLinha();
    s.campo(QStringLiteral("Nome:"), QStringLiteral("Nome"), 250);
    s.campo(QStringLiteral("Data Nascimento:"), QStringLiteral("dtNascimento"), 70);
    s.campo(QStringLiteral("Sexo:"), QStringLiteral("Sexo"), 20);
    s.proximaLinha();
    // The address wraps beside the telephone, which keeps its place at the right.
    const double direitaTexto = largura - kFoto - 10;
    const QFont fonteLegenda = verdana(7, true);
    // The room the telephone will take, with the same caption measure as legendaEm and the 100
    // passed below. The address ends at direitaTexto minus this minus kEspaco; campo then moves
    // the cursor kEspaco on, so the telephone ends exactly at direitaTexto.
    const double telefone = rpt::textWidth(QStringLiteral("Telefone:"), fonteLegenda) + 4 + 100;
    inteiros_.append(s.campoInteiro(QStringLiteral("Endereço:"), QStringLiteral("Endereco"),
                                    direitaTexto - telefone - kEspaco));
    s.campo(QStringLiteral("Telefone:"), QStringLiteral("Telefone"), 100);
    s.proximaLinha();
    s.campo(QStringLiteral("Unidade de Ensino:"), QStringLiteral("lkEscola"), 200);
    s.campo(QStringLiteral("Nível Escolar:"), QStringLiteral("lkEscolaridade"), 140);
    s.proximaLinha();
    s.campo(QStringLiteral("Série/Perído:"), QStringLiteral("lkPeriodo"), 200);
    inteiros_.append(s.campoInteiro(QStringLiteral("Documento:"), QStringLiteral("Documento"), direitaTexto));
    s.proximaLinha();
    s.campo(QStringLiteral("Igreja:"), QStringLiteral("lkIgreja"), 400);
    s.proximaLinha();
    // The line's start, kept to place the mother's value under the father's.
    const double xFiliacao = s.x();
    s.campo(QStringLiteral("Filiação:"), QStringLiteral("Pai"), 350);
    s.proximaLinha();
    // Start plus caption width plus 4, the same measure legendaEm used for "Filiação:", so both
    // values line up.
    s.valorEm(xFiliacao + rpt::textWidth(QStringLiteral("Filiação:"), verdana(7, true)) + 4,
              QStringLiteral("Mae"), 350);
    // Lines run 23, 40, 57 up to 142 for the mother, so the last ends at 159 while the photo ends
    // at 23 + 126 = 149; the medical section opens at 159 + 6 = 165.
    double y = std::max(s.y() + kPasso, topoFoto + kFoto) + 6;

    s.abre(QStringLiteral("Medicas"), QStringLiteral("Informações Médicas"), y);
    s.campo(QStringLiteral("Tipo Sangüíneo:"), QStringLiteral("TipoSanguineo"), 40);
    s.campo(QStringLiteral("Altura (m):"), QStringLiteral("Altura"), 40);
    s.campo(QStringLiteral("Peso (kg):"), QStringLiteral("Peso"), 40);
    s.simNao(QStringLiteral("Vacinado contra Tétano:"), QStringLiteral("tetano"));
    s.proximaLinha();
    s.simNao(QStringLiteral("Problemas do Coração:"), QStringLiteral("coracao"));
    s.simNao(QStringLiteral("Tem problema de Asma:"), QStringLiteral("asma"));
    s.simNao(QStringLiteral("Possui diabetes:"), QStringLiteral("diabetes"));
    s.simNao(QStringLiteral("Problemas de Epilepsia:"), QStringLiteral("epilepsia"));
    s.proximaLinha();
    s.simNao(QStringLiteral("Problemas de Hemofilia:"), QStringLiteral("hemofilia"));
    s.simNao(QStringLiteral("Alérgico a picadas de insetos:"), QStringLiteral("picadasinsetos"));
    s.simNao(QStringLiteral("Alérgico a picadas de pó ou perfumes:"), QStringLiteral("perfumes"));
    s.proximaLinha();
    // The photo does not reach this section, so the medicines wrap across the full width.
    inteiros_.append(s.campoInteiro(QStringLiteral("Faz uso dos seguintes medicamentos:"),
                                    QStringLiteral("medicamentos"), largura));
    y = s.y() + kPasso + 6;

    s.abre(QStringLiteral("Clube"), QStringLiteral("Informações no Clube"), y);
    s.campo(QStringLiteral("Data Ingresso:"), QStringLiteral("dtIngressoClube"), 70);
    s.campo(QStringLiteral("Data Matrícula:"), QStringLiteral("dtMatricula"), 70);
    s.campo(QStringLiteral("Graduação:"), QStringLiteral("lkGraduacao"), 200);
    s.proximaLinha();
    s.campo(QStringLiteral("Unidade:"), QStringLiteral("lkUnidade"), 200);
    s.campo(QStringLiteral("Função na Unidade:"), QStringLiteral("lkFuncaoUnidade"), 200);
    s.proximaLinha();
    s.campo(QStringLiteral("Função no Clube:"), QStringLiteral("lkFuncaoClube"), 200);
    s.simNao(QStringLiteral("Possui Uniforme de Atividades ou Camiseta da Unidade:"),
             QStringLiteral("unifatividades"));
    s.proximaLinha();
    s.simNao(QStringLiteral("Possui Uniforme de Gala:"), QStringLiteral("unifgala"));
    s.simNao(QStringLiteral("Já foi Desbravador em outro Clube:"), QStringLiteral("foidesbravador"));
    s.proximaLinha();
    s.simNao(QStringLiteral("Batizado na Igreja Adventista do Sétimo Dia:"), QStringLiteral("batizado"));
    s.simNao(QStringLiteral("Membro Ativo:"), QStringLiteral("ativo"));
    y = s.y() + kPasso + 6;

    s.abre(QStringLiteral("Classes"), QStringLiteral("Classes Regulares e Avançadas"), y);
    // Column titles at x 0, 400 and 540, the same starts MontaClasses uses for the class values,
    // so the two must change together.
    const QFont titulo = verdana(7, true);
    const struct {
        const char* nome;
        const char* texto;
        double x;
    } colunas[] = {{"lbClasse", "Classe", 0},
                   {"lbDataInicio", "Data de Início", 400},
                   {"lbDataInvestidura", "Data Investidura", 540}};
    for (const auto& c : colunas)
        band->addLabel(QString::fromLatin1(c.nome), QRectF(c.x, s.y(), 140, 14), QString::fromUtf8(c.texto))
            ->font = titulo;
    band->height = s.y() + kPasso;
    // Taken after every control is added: a control added later would neither be put back nor
    // moved down by TextosInteiros.
    for (const auto& c : band->controls())
        desenho_.push_back({c.get(), c->rect});
    // The height before any growth; each print sets the band to this plus the largest shift.
    alturaDetalhe_ = band->height;
}

void TfrmFichaDesbravador::MontaClasses()
{
    // Prints once per row of DesbravadorClasse, which QrFichaDesbravadorBeforePrint narrows to the
    // current member.
    rpt::SubDetail* sub = QrFichaDesbravador.addSubDetail(QStringLiteral("QRSubDetail1"), 16);
    sub->setDataSet(DM->DesbravadorClasse);
    const struct {
        const char* nome;
        const char* coluna;
        double x, largura;
    } colunas[] = {{"QRDBText40", "lkClasse", 0, 390},
                   {"QRDBText41", "dtInicio", 400, 130},
                   {"QRDBText42", "dtInvestidura", 540, 130}};
    for (const auto& c : colunas)
        sub->addDataText(QString::fromLatin1(c.nome), QRectF(c.x, 1, c.largura, 14), DM->DesbravadorClasse,
                         QString::fromLatin1(c.coluna))
            ->font = verdana(7);
}

void TfrmFichaDesbravador::MontaResumo()
{
    rpt::Band* band = QrFichaDesbravador.addBand(rpt::BandType::Summary, QStringLiteral("QRBand3"), 0);
    // The footer starts 4 down, and the band is that offset plus the footer's height.
    const Rodape rodape = MontaRodape(*band, VarianteRodape::B, {.topo = 4});
    band->height = 4 + rodape.altura;
}

void TfrmFichaDesbravador::QrFichaDesbravadorBeforePrint()
{
    // With no current member the filters stay as they were.
    if (DM->Desbravador->isEmpty())
        return;
    const QString filtro =
        QStringLiteral("idDesbravador = ") + QString::number(DM->DesbravadoridDesbravador->asInteger());
    for (ds::DataSet* set : {static_cast<ds::DataSet*>(DM->DesbravadorClasse),
                             static_cast<ds::DataSet*>(DM->DesbravadorEspecialidade)}) {
        // Filtering is switched off, the expression replaced, then switched back on, so each set
        // ends filtered by the new expression whatever its earlier state.
        set->setFiltered(false);
        set->setFilter(filtro);
        set->setFiltered(true);
    }
}

void TfrmFichaDesbravador::QRBand1BeforePrint()
{
    CarregaBrasaoClube(*QrFichaDesbravador.find<rpt::Picture>(QStringLiteral("imgBrasao")));
}

// The health, document and address texts print whole (a camp relies on them): each wraps into
// its width, and what lies under its line moves down by what the line grows. Only these few texts
// are measured, once per print.
void TfrmFichaDesbravador::TextosInteiros()
{
    // Restores the layout first, so growth is measured from the laid-out sizes and not stacked on
    // the previous member's.
    for (const Desenho& d : desenho_)
        d.controle->rect = d.rect;
    // What each line grows (by the top it was laid out at): as much as its tallest text.
    std::map<double, double> cresce;
    for (rpt::DataText* t : inteiros_) {
        const QStringList partes = rpt::fitLines(t->text({}), t->font, t->rect.width(), true, true);
        // For example three lines at a line height of 9 give 27, so a text 14 high grows by 13; a
        // text that fits keeps its height.
        const double altura = std::max(t->rect.height(), partes.size() * rpt::lineHeight(t->font));
        // A new key starts at zero.
        double& mais = cresce[t->rect.top()];
        mais = std::max(mais, altura - t->rect.height());
        t->rect.setHeight(altura);
    }
    double total = 0;
    for (const Desenho& d : desenho_) {
        double desce = 0;
        for (const auto& [topo, mais] : cresce) {
            // A control moves by the growth of every line above it. The 0.01 margin keeps items on
            // the same line, the grown text included, in place: with the address line at 57
            // growing 13 and the document line at 91 growing 9, a control at 74 moves 13, one at
            // 108 moves 22, one at 57 stays.
            if (topo + 0.01 < d.rect.top())
                desce += mais;
        }
        // moveTop keeps the height, so a grown text keeps its new height while it moves.
        d.controle->rect.moveTop(d.rect.top() + desce);
        // The largest shift is how far the band's lowest content moved.
        total = std::max(total, desce);
    }
    // The band is reached through the first recorded control, which MontaDetalhe always records.
    desenho_.front().controle->band()->height = alturaDetalhe_ + total;
}

void TfrmFichaDesbravador::QRBand2BeforePrint()
{
    // Runs first, with the current row's texts, so positions and heights fit this member before
    // anything else is set.
    TextosInteiros();
    CarregaFotoDesbravador(*QrFichaDesbravador.find<rpt::Picture>(QStringLiteral("imgDesbravador")),
                           DM->DesbravadoridDesbravador->displayText());
    for (const auto& s : kSimNao) {
        // Column names come from kSimNao, as do the label names looked up next.
        ds::Field* f = DM->Desbravador->fieldByName(QString::fromLatin1(s.coluna));
        QrFichaDesbravador.find<rpt::Label>(QString::fromLatin1(s.rotulo))->caption = SimNao(f->asBoolean());
    }
}

void TfrmFichaDesbravador::Visualizar()
{
    AbreRelatorio(QrFichaDesbravador);
}
