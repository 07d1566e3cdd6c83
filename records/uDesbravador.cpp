/*
 * The member record screen: it lays out labelled edits, lookup combos, health and extra check
 * boxes, a photo frame, a performance box and a toolbar, all bound through ds to DM->Desbravador.
 * Each change of dataset state re-evaluates the toolbar and the fee-button guard. Each data change
 * reloads the member's photo, checks whether this year's fees exist and recomputes the year's
 * performance. Saving checks the phones, draws a key for a new row, posts, stores any photo chosen
 * with btFoto and may launch monthly fees, which podeLancar vets before mensalidade::lancar runs
 * behind a progress bar. The unit and member filters set here are put back by cleanUp on close.
 */
#include "records/uDesbravador.h"

#include "data/Desempenho.h"
#include "data/Mensalidades.h"
#include "data/uTabelas.h"
#include "platform/db/Clock.h"
#include "platform/db/Dates.h"
#include "platform/image/ImageError.h"
#include "platform/image/Jpeg.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Style.h"
#include "records/uEscola.h"
#include "records/uIgreja.h"
#include "reports/uRelFichaDesbravador.h"
#include "reports/uSelecaoPeriodo.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <cmath>

// Filled by AbreDesbravador through ui::AbreTela; being a QPointer, it turns null once the screen
// is destroyed.
QPointer<TfrmDesbravador> frmDesbravador;

// Hooks assigned outside this file; the screen calls each one only when it is set, so an empty
// hook leaves its button or prompt doing nothing.
std::function<void()> AbrirCadastroUnidade;
std::function<void()> AbrirCadastroParametros;

// Points as a share of the most the year's sheets could score. Example: 25 points over 4 sheets of
// at most 10 gives 2500 / 40 = 62.5, which rounds to 62.
std::optional<int> PercentualDesempenho(qint64 pontos, qint64 fichas, qint64 maximoPorFicha)
{
    // No sheet, or a zero or negative maximum, would divide by zero or give a meaningless share,
    // so no value is returned.
    if (fichas < 1 || maximoPorFicha <= 0)
        return std::nullopt;
    // The product pontos * 100 is formed in 64 bits before it becomes a double, so large point
    // totals cannot overflow an int.
    const double percentual = double(pontos * 100) / double(fichas * maximoPorFicha);
    // Half to even: 62.5 gives 62, 63.5 gives 64.
    return int(std::nearbyint(percentual));
}

namespace {

// A member's phone holds the area code and the number, 10 or 11 digits, or nothing.
bool telefoneIncompleto(const ds::Field* campo)
{
    // Only digits are counted, so spaces, brackets and dashes are ignored: "(11) 9876-5432" has 10
    // digits and passes. Zero digits is an empty phone and passes too; 1 to 9 digits are refused.
    int digitos = 0;
    for (const QChar c : campo->asString())
        digitos += c.isDigit() ? 1 : 0;
    return digitos > 0 && digitos < 10;
}

// Grey for hint text and the "SEM FOTO" caption; kInfo is the pale background of both memos.
const QColor kCinza(128, 128, 128);
// A member's photo is stored shrunk to at most this width in pixels.
constexpr int kLarguraFoto = 120;
const QColor kInfo(255, 255, 225);

// Sets the Base role, which edit-like widgets paint as their background.
void fundo(QWidget* w, const QColor& cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
}

// Sets the WindowText role, the colour a label draws its text in.
void corDoTexto(QLabel* l, const QColor& cor)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
}

// Runs an action when its control gains the focus or is pressed (OnEnter and OnClick).
class AoEntrarOuClicar : public QObject {
  public:
    // Parented to the control it watches, so the filter is destroyed together with it.
    AoEntrarOuClicar(QObject* controle, std::function<void()> acao)
        : QObject(controle), acao_(std::move(acao))
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A click on an unfocused control can bring both events and run the action twice; the
        // action here only resets a filter, so the repeat is harmless.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)
            acao_();
        // Returning false lets the event go on to the control, so focus and clicks behave as
        // usual.
        return false;
    }

  private:
    std::function<void()> acao_;
};

// Label rows: the caption above, the control under it.
constexpr int kTopo = 80;
// Row pitch: each row is a 16-pixel caption plus a 22-pixel control plus spacing.
constexpr int kPasso = 46;
// Top of row n's caption; the control sits 16 pixels lower. Example: linha(3) = 80 + 3 * 46 = 218,
// control at 234.
int linha(int n)
{
    return kTopo + n * kPasso;
}

} // namespace

// Order matters: the data sources exist before montaCampos binds edits to them, montaLateral
// creates cbMostraInativos before ordemDeTabulacao chains it, and montaBarra creates pnControle
// before dsStateChange uses it.
TfrmDesbravador::TfrmDesbravador(QWidget* parent) : ui::RecordScreen(parent)
{
    setObjectName(QStringLiteral("frmDesbravador"));
    setWindowTitle(QStringLiteral("[QVT] - Desbravadores"));
    area = setBackground(QStringLiteral("area"), QStringLiteral("Desbravadores"));
    imgFechar = setCloseSpot(QStringLiteral("imgFechar"), QStringLiteral("Fechar o formulário"));
    setKeyNavigation(true);
    setFocusColours(true);

    // Each data source is parented to the screen, so it is freed when the screen closes.
    auto fonte = [this](ds::DataSet* set, const char* nome) {
        auto* s = new ds::DataSource(set, this);
        s->setObjectName(QString::fromLatin1(nome));
        return s;
    };
    ds = fonte(DM->Desbravador, "ds");
    dsEscola = fonte(DM->Escola, "dsEscola");
    dsIgreja = fonte(DM->Igreja, "dsIgreja");
    dsUnidade = fonte(DM->Unidade, "dsUnidade");
    dsFuncaoUnidade = fonte(DM->FuncaoUnidade, "dsFuncaoUnidade");
    dsFuncaoClube = fonte(DM->FuncaoClube, "dsFuncaoClube");
    dsGraduacao = fonte(DM->Graduacao, "dsGraduacao");
    dsEscolaridade = fonte(DM->Escolaridade, "dsEscolaridade");
    dsPeriodo = fonte(DM->Periodo, "dsPeriodo");

    Qry = std::make_unique<db::Query>(*DM->Conexao);
    fotodesbravador.Filter = ui::pictureFilter();
    DHResizeImage1 = new TDHResizeImage(this);
    DHResizeImage1->setObjectName(QStringLiteral("DHResizeImage1"));
    gerarCodigo = GeradorDeCodigo();

    montaCampos();
    montaGrupos();
    montaLateral();
    montaBarra();
    ordemDeTabulacao();

    // The record base is given ds, the table and its key column; from here on it drives this
    // screen's records.
    setRecord(ds, QStringLiteral("tb_desbravador"), QStringLiteral("idDesbravador"));
    setFirstField(DBEdit2);
    connect(ds, &ds::DataSource::stateChanged, this, &TfrmDesbravador::dsStateChange);
    connect(ds, &ds::DataSource::dataChanged, this, [this](ds::Field*) { dsDataChange(); });
    // Attaching to the open dataset: the browse layout and the current member.
    dsStateChange();
    dsDataChange();
    // The screen opens with the toolbar focused rather than an editable field.
    pnControle->setFocus();
}

TfrmDesbravador::~TfrmDesbravador() = default;

void TfrmDesbravador::montaCampos()
{
    // Each caption sits 16 pixels above its control and is 60 pixels wider, so long captions are
    // not cut off.
    auto edit = [this](const char* nome, const QString& legenda, const char* campo, const QRect& lugar) {
        ui::Label* l = ui::label(this, QString(),
                                 QRect(lugar.left(), lugar.top() - 16, lugar.width() + 60, 16), legenda);
        auto* e = ui::make<ui::DBEdit>(this, QString::fromLatin1(nome), lugar);
        e->bind(ds, QString::fromLatin1(campo));
        l->setBuddy(e); // names the field in the questions about it
        return e;
    };
    auto combo = [this](const char* nome, const QString& legenda, const char* campo, ds::DataSource* lista,
                        const char* chave, const char* mostra, const QRect& lugar, bool escLimpa) {
        ui::Label* l =
            ui::label(this, QString(), QRect(lugar.left(), lugar.top() - 16, lugar.width(), 16), legenda);
        auto* c = ui::make<ui::DBLookupComboBox>(this, QString::fromLatin1(nome), lugar);
        l->setBuddy(c);
        c->setDataSource(ds);
        c->setDataField(QString::fromLatin1(campo));
        c->setListSource(lista, QString::fromLatin1(chave), QString::fromLatin1(mostra));
        c->setEscClears(escLimpa);
        return c;
    };
    auto botao = [this](const char* nome, const QString& dica, const QRect& lugar) {
        // NoFocus keeps the "+" buttons out of the Tab chain built in ordemDeTabulacao.
        auto* b = ui::make<QToolButton>(this, QString::fromLatin1(nome), lugar);
        b->setText(QStringLiteral("+"));
        b->setToolTip(dica);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };

    // First control row: linha(0) + 16 = 96.
    int y = linha(0) + 16;
    DBEdit1 = edit("DBEdit1", QStringLiteral("Código"), "idDesbravador", QRect(20, y, 60, 22));
    // The grey background marks the key as a field the user does not type in.
    fundo(DBEdit1, QColor(192, 192, 192));
    DBEdit1->setFocusPolicy(Qt::ClickFocus);
    // The key is drawn on save; typing over it would cut the member off from its rows.
    DBEdit1->setReadOnly(true);
    DBEdit2 = edit("DBEdit2", QStringLiteral("Nome"), "Nome", QRect(90, y, 400, 22));
    DBEdit2->setCharCase(ui::CharCase::Upper);
    DBEdit3 = edit("DBEdit3", QStringLiteral("Data de Nascimento"), "dtNascimento", QRect(500, y, 110, 22));

    y = linha(1) + 16;
    DBEdit5 = edit("DBEdit5", QStringLiteral("Endereço"), "Endereco", QRect(20, y, 360, 22));
    DBEdit6 = edit("DBEdit6", QStringLiteral("Telefone Celular"), "Telefone", QRect(390, y, 120, 22));
    DBEdit4 = edit("DBEdit4", QStringLiteral("Sexo"), "Sexo", QRect(520, y, 30, 22));
    // Upper case keeps what DBEdit4Exit writes into the unit filter as an upper-case letter.
    DBEdit4->setCharCase(ui::CharCase::Upper);
    auto* dicaSexo =
        ui::label(this, QString(), QRect(556, y + 3, 170, 16), QStringLiteral("M - Masculino F - Femenino"));
    dicaSexo->setObjectName(QStringLiteral("lbSexoDica"));
    corDoTexto(dicaSexo, kCinza);

    y = linha(2) + 16;
    DBEdit16 = edit("DBEdit16", QStringLiteral("Tel. Residencial"), "telresidencial", QRect(20, y, 120, 22));
    DBEdit17 = edit("DBEdit17", QStringLiteral("Tel. Comercial"), "telcomercial", QRect(150, y, 120, 22));
    // A school combo with a "+" button at its right that opens the school register.
    DBLookupComboBox1 = combo("DBLookupComboBox1", QStringLiteral("Unidade de Ensino"), "idEscola", dsEscola,
                              "idEscola", "Nome", QRect(280, y, 300, 22), true);
    SpeedButton1 =
        botao("SpeedButton1", QStringLiteral("Cadastrar nova Unidade de Ensino"), QRect(584, y, 22, 22));
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmDesbravador::SpeedButton1Click);

    y = linha(3) + 16;
    DBEdit7 = edit("DBEdit7", QStringLiteral("Data de Ingresso"), "dtIngressoClube", QRect(20, y, 100, 22));
    DBEdit8 = edit("DBEdit8", QStringLiteral("Data de Matrícula"), "dtMatricula", QRect(135, y, 100, 22));
    DBEdit10 = edit("DBEdit10", QStringLiteral("Tipo Sangüíneo"), "TipoSanguineo", QRect(250, y, 90, 22));
    DBEdit11 = edit("DBEdit11", QStringLiteral("Altura (m)"), "Altura", QRect(355, y, 60, 22));
    DBEdit12 = edit("DBEdit12", QStringLiteral("Peso (kg)"), "Peso", QRect(425, y, 60, 22));
    DBEdit15 = edit("DBEdit15", QStringLiteral("E-mail"), "email", QRect(495, y, 225, 22));
    // The e-mail is kept in lower case as it is typed.
    DBEdit15->setCharCase(ui::CharCase::Lower);

    y = linha(4) + 16;
    DBLookupComboBox4 = combo("DBLookupComboBox4", QStringLiteral("Igreja que frequenta"), "idIgreja",
                              dsIgreja, "idIgreja", "Nome", QRect(20, y, 270, 22), false);
    SpeedButton2 = botao("SpeedButton2", QStringLiteral("Cadastrar nova Igreja"), QRect(294, y, 22, 22));
    connect(SpeedButton2, &QToolButton::clicked, this, &TfrmDesbravador::SpeedButton2Click);
    DBEdit9 = edit("DBEdit9", QStringLiteral("Documentação"), "Documento", QRect(326, y, 160, 22));
    DBEdit13 = edit("DBEdit13", QStringLiteral("Pai"), "Pai", QRect(496, y, 224, 22));

    y = linha(5) + 16;
    DBEdit14 = edit("DBEdit14", QStringLiteral("Mãe"), "Mae", QRect(20, y, 224, 22));
    DBLookupComboBox5 = combo("DBLookupComboBox5", QStringLiteral("Unidade"), "idUnidade", dsUnidade,
                              "idUnidade", "Nome", QRect(254, y, 200, 22), true);
    // Entering or clicking the unit combo narrows its list by the member's sex.
    DBLookupComboBox5->installEventFilter(new AoEntrarOuClicar(DBLookupComboBox5, [this] { DBEdit4Exit(); }));
    SpeedButton3 = botao("SpeedButton3", QStringLiteral("Cadastrar nova Unidade"), QRect(458, y, 22, 22));
    connect(SpeedButton3, &QToolButton::clicked, this, &TfrmDesbravador::SpeedButton3Click);
    // The function boxes are wide enough to show the longest function whole ("Conselheiro(a)
    // Associado(a)"); the club function goes down a row, where Graduação leaves room.
    DBLookupComboBox6 = combo("DBLookupComboBox6", QStringLiteral("Função Unidade"), "idFuncaoUnidade",
                              dsFuncaoUnidade, "idFuncao", "Nome", QRect(490, y, 230, 22), true);

    y = linha(6) + 16;
    DBLookupComboBox7 = combo("DBLookupComboBox7", QStringLiteral("Função Clube"), "idFuncaoClube",
                              dsFuncaoClube, "idFuncao", "Nome", QRect(20, y, 224, 22), true);
    DBLookupComboBox8 = combo("DBLookupComboBox8", QStringLiteral("Graduação"), "idgraduacao", dsGraduacao,
                              "idgraduacao", "nome", QRect(254, y, 224, 22), true);
}

void TfrmDesbravador::montaGrupos()
{
    // Each box is named "cb" plus its field and recorded in checks under the field name, which is
    // how ordemDeTabulacao finds it again.
    auto marca = [this](QWidget* grupo, const char* campo, const QString& legenda, const QRect& lugar) {
        auto* c = ui::make<ui::DBCheckBox>(grupo, QStringLiteral("cb") + QString::fromLatin1(campo), lugar);
        c->setText(legenda);
        c->bind(ds, QString::fromLatin1(campo));
        checks.insert(QString::fromLatin1(campo), c);
        return c;
    };

    // Groups start at linha(7) - 4 = 398, just under the last row of fields.
    const int topo = linha(7) - 4;
    auto* medicas = ui::make<QGroupBox>(this, QStringLiteral("GroupBox1"), QRect(20, topo, 440, 140));
    medicas->setTitle(QStringLiteral("   Informações Médicas   "));
    const struct {
        const char* campo;
        const char* legenda;
    } saude[] = {{"vacinatetano", "Vacinado contra tétano"},
                 {"asma", "Sofre de asma"},
                 {"epilepsia", "Sofre de epilepsia"},
                 {"hemofilia", "Sofre de hemofilia"},
                 {"coracao", "Problemas de coração"},
                 {"diabetes", "Possui diabetis"},
                 {"picadasinsetos", "Alérgico a picada de insetos"},
                 {"poperfumes", "Alérgico a pó ou perfumes"}};
    // Two columns of four: column i % 2 at x 10 or 222, row i / 2 at 18-pixel steps. Example: i =
    // 5, diabetes, lands at x 222, y 54.
    for (int i = 0; i < 8; ++i)
        marca(medicas, saude[i].campo, QString::fromUtf8(saude[i].legenda),
              QRect(10 + (i % 2) * 212, 18 + (i / 2) * 18, 210, 18));
    // The caption at y 92 clears the last row of boxes, which ends at 72 + 18 = 90.
    ui::Label* medicamentos = ui::label(medicas, QString(), QRect(10, 92, 300, 16),
                                        QStringLiteral("Faz uso dos seguintes medicamentos:"));
    DBMemo1 = ui::make<ui::DBMemo>(medicas, QStringLiteral("DBMemo1"), QRect(10, 108, 420, 26));
    medicamentos->setBuddy(DBMemo1);
    DBMemo1->bind(ds, QStringLiteral("medicamentos"));
    fundo(DBMemo1, kInfo);

    auto* adicionais = ui::make<QGroupBox>(this, QStringLiteral("GroupBox2"), QRect(470, topo, 250, 140));
    adicionais->setTitle(QStringLiteral("   Informações Adicionais   "));
    const struct {
        const char* campo;
        const char* legenda;
    } extras[] = {{"Batizado", "Batizado"},
                  {"PossuiUniformeGala", "Possui Uniforme de Gala"},
                  {"PossuiUniformeAtividade", "Possui Uniforme de Atividades"},
                  {"FoiDesbravador", "Já foi desbravador"},
                  {"Ativo", "ATIVO"},
                  {"acaomissionaria", "Envolvido em Ação Missionária"}};
    // One column with 19-pixel steps; i = 5, the last box, sits at y 114.
    for (int i = 0; i < 6; ++i) {
        auto* c = marca(adicionais, extras[i].campo, QString::fromUtf8(extras[i].legenda),
                        QRect(10, 19 + i * 19, 236, 19));
        // Only the active flag is drawn in green.
        if (QLatin1String(extras[i].campo) == QLatin1String("Ativo")) {
            QPalette p = c->palette();
            p.setColor(QPalette::WindowText, QColor(0, 128, 0));
            c->setPalette(p);
        }
    }

    // Notes sit under both groups: caption at 542 and memo from 558 to 614, above the progress
    // panel at 618.
    ui::Label* observacoes =
        ui::label(this, QString(), QRect(20, topo + 144, 200, 16), QStringLiteral("Observações"));
    DBMemo2 = ui::make<ui::DBMemo>(this, QStringLiteral("DBMemo2"), QRect(20, topo + 160, 700, 56));
    observacoes->setBuddy(DBMemo2);
    DBMemo2->bind(ds, QStringLiteral("Observacao"));
    fundo(DBMemo2, kInfo);
}

void TfrmDesbravador::montaLateral()
{
    // Right-hand column, beside the 720-pixel-wide field area.
    const int x = 730;
    ui::label(this, QString(), QRect(x, linha(0), 128, 16), QStringLiteral("Foto Desbravador"));
    auto* moldura = ui::make<QFrame>(this, QStringLiteral("Shape1"), QRect(x, linha(0) + 16, 128, 128));
    moldura->setFrameShape(QFrame::Box);
    // Created before foto in the same rectangle, so foto, the later sibling, is stacked above it.
    lbSemFoto = ui::make<QLabel>(moldura, QStringLiteral("lbSemFoto"), QRect(4, 4, 120, 120));
    lbSemFoto->setText(QStringLiteral("SEM FOTO"));
    lbSemFoto->setAlignment(Qt::AlignCenter);
    corDoTexto(lbSemFoto, kCinza);
    foto = ui::make<ui::Picture>(moldura, QStringLiteral("foto"), QRect(4, 4, 120, 120));
    foto->setStretch(true);
    // The photo button sits under the 128-pixel frame, at linha(0) + 150 = 230.
    btFoto = ui::createPictureButton(this, QStringLiteral("btFoto"), QStringLiteral("Foto"),
                                     ui::ButtonLook::Normal, QRect(x + 11, linha(0) + 150, 105, 22));
    connect(btFoto, &ui::Picture::clicked, this, &TfrmDesbravador::btFotoClick);

    // The performance box starts at linha(4) = 264; calculaDesempenho paints it and its two
    // labels.
    const int topo = linha(4);
    qdDesempenho = ui::make<ui::Shape>(this, QStringLiteral("qdDesempenho"), QRect(x, topo, 128, 60));
    Label31 = ui::make<QLabel>(this, QStringLiteral("Label31"), QRect(x, topo + 8, 128, 16));
    Label31->setText(QStringLiteral("DESEMPENHO GERAL"));
    Label31->setAlignment(Qt::AlignCenter);
    Label31->setFont(ui::style::resized(Label31->font(), -4, true));
    qrDesempenho = ui::make<QLabel>(this, QStringLiteral("qrDesempenho"), QRect(x, topo + 28, 128, 24));
    qrDesempenho->setText(QStringLiteral("0%"));
    qrDesempenho->setAlignment(Qt::AlignCenter);
    qrDesempenho->setFont(ui::style::resized(qrDesempenho->font(), 5, true));

    // Toggles the member dataset between inactive and active members, see cbMostraInativosClick.
    cbMostraInativos = ui::make<QCheckBox>(this, QStringLiteral("cbMostraInativos"), QRect(x, 556, 128, 20));
    cbMostraInativos->setText(QStringLiteral("Ver Inativos"));
    QPalette p = cbMostraInativos->palette();
    p.setColor(QPalette::WindowText, QColor(128, 0, 0));
    cbMostraInativos->setPalette(p);
    connect(cbMostraInativos, &QCheckBox::clicked, this, &TfrmDesbravador::cbMostraInativosClick);

    DBNavigator1 = ui::make<ui::DBNavigator>(this, QStringLiteral("DBNavigator1"), QRect(x, 582, 128, 26));
    // Only the move buttons are shown; inserting and deleting go through the toolbar.
    DBNavigator1->setVisibleButtons(
        {ui::NavButton::First, ui::NavButton::Prior, ui::NavButton::Next, ui::NavButton::Last});
    DBNavigator1->setHints({QStringLiteral("Primeiro registro"), QStringLiteral("Registro anterior"),
                            QStringLiteral("Próximo registro"), QStringLiteral("Último registro")});
    DBNavigator1->setDataSource(ds);
    // Any move drops the unit filter, as dsDataChange also does.
    DBNavigator1->onClick = [this](ui::NavButton) { DBNavigator1Click(); };
}

void TfrmDesbravador::montaBarra()
{
    pnControle = createToolbar(QRect(20, 626, 848, 22));
    using Live = ui::RecordToolbar::Live;
    // Three extra live/greyed pairs at x 530, 636 and 742, live only while browsing.
    const auto visualizar =
        pnControle->addPair(QStringLiteral("btVisualizar"), QStringLiteral("btVisualizarOff"),
                            QStringLiteral("Ficha"), 530, Live::WhileBrowsing);
    const auto pontuacao =
        pnControle->addPair(QStringLiteral("btPontuacao"), QStringLiteral("btPontuacaoOff"),
                            QStringLiteral("Pontuação"), 636, Live::WhileBrowsing);
    const auto mensalidade =
        pnControle->addPair(QStringLiteral("btMensalidade"), QStringLiteral("btMensalidadeOff"),
                            QStringLiteral("Mensalidades"), 742, Live::WhileBrowsing);
    mensalidade.live->setHint(QStringLiteral(
        "Clique neste botão para lançar todas os registros de mensalidade para este Desbravador."));
    connect(visualizar.live, &ui::Picture::clicked, this, &TfrmDesbravador::btVisualizarClick);
    connect(pontuacao.live, &ui::Picture::clicked, this, &TfrmDesbravador::btPontuacaoClick);
    connect(mensalidade.live, &ui::Picture::clicked, this, &TfrmDesbravador::btMensalidadeClick);
    pnControle->setEditingControls({btFoto});

    // The fee launch's progress, shown in the toolbar's place while it runs: one line under the
    // notes, so that it covers nothing the user reads.
    Panel1 = ui::make<ui::Panel>(this, QStringLiteral("Panel1"), QRect(20, 618, 700, 34));
    Panel1->setFrameShape(QFrame::Box);
    Panel1->setLineWidth(2);
    Panel1->setColor(QColor(204, 255, 204));
    QPalette borda = Panel1->palette();
    borda.setColor(QPalette::WindowText, QColor(0, 128, 0));
    Panel1->setPalette(borda);
    ui::label(Panel1, QString(), QRect(10, 9, 170, 16), QStringLiteral("Lançando Mensalidades..."));
    barra = ui::make<ui::ProgressBar>(Panel1, QStringLiteral("barra"), QRect(185, 6, 505, 22));
    // Percent scale, fed with i * 100 / n by the progress callback in lancaMensalidades.
    barra->setRange(0, 100);
    barra->setValue(0);
    Panel1->hide();
}

void TfrmDesbravador::ordemDeTabulacao()
{
    // Fields in reading order, row by row; DBEdit1, the read-only key, is left out.
    QList<QWidget*> ordem = {
        DBEdit2,           DBEdit3,           DBEdit5,           DBEdit6,          DBEdit4,  DBEdit16,
        DBEdit17,          DBLookupComboBox1, DBEdit7,           DBEdit8,          DBEdit10, DBEdit11,
        DBEdit12,          DBEdit15,          DBLookupComboBox4, DBEdit9,          DBEdit13, DBEdit14,
        DBLookupComboBox5, DBLookupComboBox6, DBLookupComboBox7, DBLookupComboBox8};
    // The names must match those montaGrupos stored in checks, since the boxes are looked up by
    // them.
    for (const char* campo : {"vacinatetano", "asma", "epilepsia", "hemofilia", "coracao", "diabetes",
                              "picadasinsetos", "poperfumes"})
        ordem << checks.value(QString::fromLatin1(campo));
    ordem << DBMemo1;
    for (const char* campo : {"Batizado", "PossuiUniformeGala", "PossuiUniformeAtividade", "FoiDesbravador",
                              "Ativo", "acaomissionaria"})
        ordem << checks.value(QString::fromLatin1(campo));
    ordem << DBMemo2 << cbMostraInativos;
    // setTabOrder is applied pair by pair, so each control's Tab leads to the next one in the
    // list.
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
}

// ---- State and data ----

void TfrmDesbravador::dsStateChange()
{
    // The guard runs after AlternaBotoes, so while browsing its choice for the greyed fee button
    // is the one that stands.
    pnControle->AlternaBotoes(ds);
    aplicaGuardaMensalidade();
}

// While browsing, the greyed twin of btMensalidade is shown exactly when mensalidadeDoAno_ is
// true; with no dataset it is treated as browsing.
void TfrmDesbravador::aplicaGuardaMensalidade()
{
    // While editing, the greyed twin shows anyway; the guard only decides it while browsing.
    ds::DataSet* set = ds->dataSet();
    if (set && set->isEditing())
        return;
    // A toolbar without that twin gives null, and nothing changes.
    if (ui::Picture* off = pnControle->off(QStringLiteral("btMensalidade")))
        off->setVisible(mensalidadeDoAno_);
}

// Follows the current row. Example: key 57 gives CaminhoSistema followed by img/dbv/57.jpg.
QString TfrmDesbravador::CaminhoFoto() const
{
    return CaminhoSistema + QStringLiteral("img/dbv/") + DM->DesbravadoridDesbravador->displayText() +
           QStringLiteral(".jpg");
}

void TfrmDesbravador::mostraFoto(const QString& arquivo)
{
    // A missing or unreadable file leaves the image null, and an empty pixmap is set.
    QImage imagem;
    if (QFileInfo::exists(arquivo)) {
        // A file that cannot be read shows as no photo.
        try {
            imagem = image::readPictureFile(arquivo);
        } catch (const image::ImageError&) {
        }
    }
    foto->setPixmap(imagem.isNull() ? QPixmap() : QPixmap::fromImage(imagem));
}

void TfrmDesbravador::dsDataChange()
{
    const QString chave = DM->DesbravadoridDesbravador->displayText();
    // No key, as on a new row before its first save or on an empty dataset, leaves photo, fee
    // guard and performance as they are.
    if (chave.isEmpty())
        return;

    // A photo chosen but not yet saved stays in sight until the save or the cancel.
    if (fotodesbravador.FileName.isEmpty() || !ds->dataSet()->isEditing())
        mostraFoto(CaminhoFoto());

    // Dropping a filter left by DBEdit4Exit lets the unit combo show whatever unit the current
    // member has.
    if (DM->Unidade->filtered())
        DM->Unidade->setFiltered(false);

    // The id and the year go to ExisteMensalidadeNoAno as text; the year is also passed on to
    // calculaDesempenho.
    const QString id = QString::number(DM->DesbravadoridDesbravador->asInteger());
    const int ano = db::now().date().year();
    mensalidadeDoAno_ = DM->ExisteMensalidadeNoAno(id, QString::number(ano));
    aplicaGuardaMensalidade();

    calculaDesempenho(DM->DesbravadoridDesbravador->asInteger(), ano);
}

void TfrmDesbravador::calculaDesempenho(qint64 id, int ano)
{
    // The maximum per sheet and the year's sheet and point totals are read afresh on each member
    // change.
    const qint64 maximo = desempenho::maximoPorFicha(*DM->Conexao);
    const auto [fichas, pontos] = desempenho::doAno(*DM->Conexao, id, ano);

    // The look kept when PercentualDesempenho gives no value: white box, black text, "0%".
    QColor cor = Qt::white;
    QColor texto = Qt::black;
    QString valor = QStringLiteral("0%");
    // No sheet this year, or no possible point to measure against: the no-data look.
    if (const std::optional<int> percentual = PercentualDesempenho(pontos, fichas, maximo)) {
        valor = QString::number(*percentual) + QLatin1Char('%');
        const desempenho::Cores cores = desempenho::coresDoPercentual(*percentual);
        cor = cores.fundo;
        texto = cores.letra;
    }
    qrDesempenho->setText(valor);
    qdDesempenho->setBrushColor(cor);
    corDoTexto(Label31, texto);
    corDoTexto(qrDesempenho, texto);
}

// ---- Toolbar ----

void TfrmDesbravador::btnovoClick()
{
    // The pending photo is cleared before the insert so nothing chosen earlier goes with the new
    // member; the picture is blanked.
    fotodesbravador.FileName.clear();
    DM->Desbravador->insert();
    foto->clear();
    DBEdit2->setFocus();
}

void TfrmDesbravador::btEditarClick()
{
    // A new edit starts with no pending photo, so the member keeps the stored one unless another
    // is picked.
    fotodesbravador.FileName.clear();
    DM->Desbravador->edit();
    DBEdit2->setFocus();
}

void TfrmDesbravador::btCancelarClick()
{
    // When cancelRecord gives false the edit goes on, with its chosen photo still pending.
    if (!ui::cancelRecord(DM->Desbravador))
        return;
    // The photo chosen for the cancelled edit must not go with a later save.
    fotodesbravador.FileName.clear();
    // The stored photo of the row now current comes back, or a blank frame when there is no key.
    if (!DM->DesbravadoridDesbravador->displayText().isEmpty())
        mostraFoto(CaminhoFoto());
    else
        foto->clear();
    pnControle->setFocus();
}

void TfrmDesbravador::btSalvarClick()
{
    ds::DataSet* set = DM->Desbravador;
    // Saving does anything only in insert or edit state.
    if (!set->isEditing())
        return;
    // Typed text goes into the fields first, so the phone checks below read what the user sees.
    ui::commitEdits(this);
    // A phone cut short is refused before anything is asked, what was typed staying in its edit.
    const std::pair<ds::Field*, ui::DBEdit*> telefones[] = {{DM->DesbravadorTelefone, DBEdit6},
                                                            {DM->Desbravadortelresidencial, DBEdit16},
                                                            {DM->Desbravadortelcomercial, DBEdit17}};
    // Checked in order mobile, home, work; only the first incomplete one is reported and focused.
    for (const auto& [campo, edit] : telefones) {
        if (!telefoneIncompleto(campo))
            continue;
        ui::inform(
            QStringLiteral("Telefone incompleto: o telefone %1 precisa ter o DDD e o número, com 10 ou 11 "
                           "dígitos, ou ficar vazio.")
                .arg(edit->text()),
            QStringLiteral("Telefone Incompleto"), ui::Icon::Exclamation);
        edit->setFocus();
        return;
    }
    // A declined confirmation leaves the dataset in its editing state, with nothing posted.
    if (!ui::confirmSave())
        return;
    // Taken before post, which ends the insert state.
    const bool inclusao = set->state() == ds::State::Insert;
    // Only a new member gets a key, drawn by GerarCodigo for the table and column.
    if (inclusao)
        DM->DesbravadoridDesbravador->setAsInteger(
            DM->GerarCodigo(QStringLiteral("tb_desbravador"), QStringLiteral("idDesbravador")));
    // The member as posted: a row the filter hides (a new member not ticked active) leaves the
    // cursor on another member, whose photo and fees these must not touch.
    const qint64 id = DM->DesbravadoridDesbravador->asInteger();
    // chave names the photo file, matricula feeds the fee launch; both are read before post.
    const QString chave = DM->DesbravadoridDesbravador->displayText();
    const QDate matricula =
        DM->DesbravadordtMatricula->isNull() ? QDate() : DM->DesbravadordtMatricula->asDateTime().date();
    set->post();

    // The pending name is cleared before the photo is written, so a failed write is not retried by
    // a later save.
    const QString escolhida = fotodesbravador.FileName;
    fotodesbravador.FileName.clear();
    if (!escolhida.isEmpty()) {
        // The member is stored by now; a photo that could not be stored must not pass unnoticed.
        try {
            // The chosen picture is stored shrunk to kLarguraFoto pixels wide under the posted
            // member's key.
            DHResizeImage1->Redimensionar(
                escolhida, CaminhoSistema + QStringLiteral("img/dbv/") + chave + QStringLiteral(".jpg"),
                kLarguraFoto);
        } catch (const image::ImageError& erro) {
            ui::inform(QStringLiteral("Os dados do desbravador foram salvos, mas a foto não pôde ser "
                                      "gravada:\n") +
                           erro.message(),
                       QStringLiteral("Foto"), ui::Icon::Stop);
        }
    }
    // Shows the photo of whichever row is current after post, which may be another member.
    if (DM->DesbravadoridDesbravador->displayText().isEmpty())
        foto->clear();
    else
        mostraFoto(CaminhoFoto());

    // Only new members are offered the launch, for the id and enrolment date taken before post.
    if (inclusao && ui::ask(QStringLiteral("Deseja lançar as mensalidades para este Desbravador?"),
                            QStringLiteral("Mensalidades"), ui::Icon::Question))
        lancaMensalidades(id, matricula);
    pnControle->setFocus();
}

void TfrmDesbravador::btApagarClick()
{
    ds::DataSet* set = DM->Desbravador;
    // Path and key are read before the delete, since afterwards the cursor stands on another
    // member.
    const QString caminho = CaminhoFoto();
    const bool tinhaChave = !DM->DesbravadoridDesbravador->displayText().isEmpty();
    // The photo goes only once its member is gone.
    ui::deleteRecord(
        set, QStringLiteral("Deseja apagar as informações do desbravador "),
        [this] { return DBEdit2->text(); }, QStringLiteral("Excluir Desbravador"), {},
        [&] {
            // Runs after the row is gone; an empty key or a missing file removes nothing.
            if (tinhaChave && QFileInfo::exists(caminho))
                QFile::remove(caminho);
        });
}

void TfrmDesbravador::btFotoClick()
{
    // A cancelled dialog changes nothing.
    if (!fotodesbravador.Execute())
        return;
    // The chosen picture is shown at once but written only by btSalvarClick.
    try {
        const QImage imagem = image::readPictureFile(fotodesbravador.FileName);
        foto->setPixmap(QPixmap::fromImage(imagem));
    } catch (const image::ImageError& erro) {
        // An unreadable file is dropped, so a later save does not try to store it.
        fotodesbravador.FileName.clear();
        ui::inform(erro.message(), QStringLiteral("Foto"), ui::Icon::Stop);
    }
}

void TfrmDesbravador::btVisualizarClick()
{
    // A local report object that previews the member file.
    TfrmFichaDesbravador ficha;
    ficha.Visualizar();
}

void TfrmDesbravador::btPontuacaoClick()
{
    AbreSelecaoPeriodo();
}

void TfrmDesbravador::btMensalidadeClick()
{
    // Without a current member there is nothing to launch fees for.
    if (DM->DesbravadoridDesbravador->displayText().isEmpty()) {
        ui::inform(QStringLiteral("Nenhum desbravador foi selecionado."), QStringLiteral("Erro"),
                   ui::Icon::Stop);
        return;
    }
    if (ui::ask(QStringLiteral("Deseja lançar as mensalidades para este Desbravador?"),
                QStringLiteral("Mensalidades"), ui::Icon::Question))
        LancarMensalidades();
}

// ---- Openings ----

void TfrmDesbravador::SpeedButton1Click()
{
    AbreEscola();
}

void TfrmDesbravador::SpeedButton2Click()
{
    AbreIgreja();
}

void TfrmDesbravador::SpeedButton3Click()
{
    // The unit register opens only when the hook has been set.
    if (AbrirCadastroUnidade)
        AbrirCadastroUnidade();
}

// ---- Unit list, navigator, inactive view, close ----

void TfrmDesbravador::DBEdit4Exit()
{
    // Doubling quotes keeps a typed quote from ending the literal. Example: M gives "Sexo = 'M' OR
    // Mista = true"; an empty sex leaves only mixed units.
    QString sexo = DBEdit4->text();
    sexo.replace(QLatin1Char('\''), QStringLiteral("''"));
    // The filter is switched off while its text changes and back on after it.
    DM->Unidade->setFiltered(false);
    DM->Unidade->setFilter(QStringLiteral("Sexo = '") + sexo + QStringLiteral("' OR Mista = true"));
    DM->Unidade->setFiltered(true);
}

void TfrmDesbravador::DBNavigator1Click()
{
    // Moving to another member drops the sex filter on units.
    DM->Unidade->setFiltered(false);
}

void TfrmDesbravador::cbMostraInativosClick()
{
    ds::DataSet* set = DM->Desbravador;
    set->setFiltered(false);
    // Ticked shows only inactive members, unticked only active ones; refresh then re-reads the
    // dataset.
    set->setFilter(cbMostraInativos->isChecked() ? QStringLiteral("ativo = false")
                                                 : QStringLiteral("ativo = true"));
    set->setFiltered(true);
    set->refresh();
}

void TfrmDesbravador::cleanUp()
{
    // On close the member dataset goes back to active members and the unit filter is dropped,
    // whatever the check box showed.
    DM->Desbravador->setFiltered(false);
    DM->Desbravador->setFilter(QStringLiteral("ativo = true"));
    DM->Desbravador->setFiltered(true);
    DM->Unidade->setFiltered(false);
}

// ---- Monthly-fee launch ----

bool TfrmDesbravador::podeLancar(const QDate& matricula)
{
    // The parameters and the ledger as the file holds them now: the console or another program
    // may have changed the fee since they were read.
    DM->LeTabelasAlteradas();
    // An empty date would launch a fee for December 1899.
    if (!matricula.isValid()) {
        ui::inform(QStringLiteral("O desbravador não tem data de matrícula. Informe-a para lançar as "
                                  "mensalidades."),
                   QStringLiteral("Mensalidades"), ui::Icon::Exclamation);
        return false;
    }
    // A lambda, so the parameters are read again after the parameters screen returns.
    auto faltaParametro = [] {
        return DM->ParametrosCodigoMensalidade->asString().isEmpty() ||
               DM->ParametrosValorMensalidade->asString().isEmpty();
    };
    if (faltaParametro()) {
        ui::inform(QStringLiteral("Algum parâmetro necessário para o lançamento das mensalidades não foi "
                                  "encontrado.\nSerá necessário informá-lo agora para que você consiga "
                                  "executar a operação."),
                   QStringLiteral("Parâmetro não encontrado"), ui::Icon::Exclamation);
        if (AbrirCadastroParametros)
            AbrirCadastroParametros();
        // Rows with history 0 and amount 0 would only have to be found and deleted again.
        if (faltaParametro()) {
            ui::inform(QStringLiteral("As mensalidades não foram lançadas: o histórico e o valor da "
                                      "mensalidade precisam estar informados nos parâmetros."),
                       QStringLiteral("Mensalidades"), ui::Icon::Exclamation);
            return false;
        }
    }
    // The due day comes from the parameters; for example 0 or 32 stops the launch before any row
    // is written.
    const int dia = mensalidade::diaVencimento(*DM);
    if (dia < 1 || dia > 31) {
        ui::inform(QStringLiteral("O dia de vencimento %1 dos parâmetros não é um dia do mês (1 a 31). "
                                  "Nenhuma mensalidade foi lançada.")
                       .arg(dia),
                   QStringLiteral("Mensalidades"), ui::Icon::Stop);
        return false;
    }
    return true;
}

void TfrmDesbravador::LancarMensalidades()
{
    // An empty enrolment date becomes an invalid QDate, which podeLancar refuses.
    lancaMensalidades(DM->DesbravadoridDesbravador->asInteger(),
                      DM->DesbravadordtMatricula->isNull() ? QDate()
                                                           : DM->DesbravadordtMatricula->asDateTime().date());
}

// Works on the member and date it is given, not on whatever row the cursor shows.
void TfrmDesbravador::lancaMensalidades(qint64 membro, const QDate& matricula)
{
    if (!podeLancar(matricula))
        return;
    const QDate hoje = db::today();
    const QString ano = QString::number(hoje.year());

    // The progress panel takes the toolbar's place; encerra puts the toolbar back on every way
    // out.
    Panel1->show();
    pnControle->hide();
    barra->setValue(0);
    auto encerra = [this] {
        Panel1->hide();
        pnControle->show();
        pnControle->setFocus();
    };

    QList<QDate> lancadas;
    try {
        // Progress as a percentage of the months done. Example: month 3 of 12 gives 25.
        lancadas = mensalidade::lancar(*DM, membro, matricula, hoje,
                                       [this](int i, int n) { barra->setValue(i * 100 / n); });
    } catch (const std::exception& erro) {
        // Nothing was stored; the ledger dataset still shows the file as it is.
        encerra();
        ui::showError(ui::errorText(erro));
        return;
    }

    // An empty list means nothing was written: either enrolment falls after this year, month past
    // 12, or every fee is already there.
    if (lancadas.isEmpty()) {
        encerra();
        const QString texto =
            mensalidade::mesInicial(matricula, hoje) > 12
                ? QStringLiteral("O desbravador se matricula em %1: não há mensalidade de %2 a lançar.")
                      .arg(matricula.toString(QStringLiteral("dd/MM/yyyy")), ano)
                : QStringLiteral("As mensalidades de %1 deste desbravador já estão lançadas.").arg(ano);
        ui::inform(texto, QStringLiteral("Mensalidades"), ui::Icon::Information);
        return;
    }
    DM->Desbravador->refresh();
    ui::inform(QStringLiteral("Mensalidades lançadas com sucesso!"), QStringLiteral("Mensalidades"),
               ui::Icon::Information);
    encerra();
}

void AbreDesbravador()
{
    // Opens the screen kept in frmDesbravador.
    ui::AbreTela(frmDesbravador);
}
