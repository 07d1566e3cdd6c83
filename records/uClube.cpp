/*
 * Runs the club's single-row record screen over DM->Clube. The constructor builds a three-entry
 * picture menu, whose highlighted copies mark the section shown and the one under the pointer. It
 * also builds three white section panels in one rectangle, of which mostraPainel shows one, the
 * two crest pictures with their choose buttons, and the record toolbar. Crests picked in the
 * dialogs are only shown until Salvar, which posts the row and then, for each chosen crest,
 * shrinks the file to a temporary JPEG and stores its bytes in a second edit and post. The Novo
 * picture shows only while DM->Clube is empty.
 */
#include "records/uClube.h"

#include "data/uTabelas.h"
#include "platform/image/ImageError.h"
#include "platform/image/Jpeg.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Style.h"
#include "records/uCidade.h"
#include "reports/uClubeImpressao.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QScopeGuard>

QPointer<TfrmClube> frmClube;

namespace {

// The width in pixels given to Redimensionar for the stored crests.
constexpr int kLarguraBrasao = 129;

// Geometry of the panels and their rows of captions and edits.
const QRect kPainel(20, 80, 620, 384);
constexpr int kLinha0 = 30;
constexpr int kPasso = 44;

int topoLinha(int linha)
{
    // Row 0 sits at y 30 and each row is 44 below the last, so row 6 starts at 294 and its edit,
    // 16 lower, at 310.
    return kLinha0 + linha * kPasso;
}

ui::Label* legenda(QWidget* pai, const QString& texto, int x, int linha)
{
    // Captions are 300 wide and 16 high, filling the 16 pixels that edit leaves above each field.
    auto* l = ui::make<ui::Label>(pai, QString(), QRect(x, topoLinha(linha), 300, 16));
    l->setText(texto);
    return l;
}

ui::DBEdit* edit(QWidget* pai, const QString& nome, ds::DataSource* fonte, const QString& campo,
                 const QString& texto, int x, int linha, int largura)
{
    ui::Label* l = legenda(pai, texto, x, linha);
    // The edit sits right under its caption, 22 high, inside the row's 44-pixel step.
    auto* e = ui::make<ui::DBEdit>(pai, nome, QRect(x, topoLinha(linha) + 16, largura, 22));
    l->setBuddy(e); // names the field in the questions about it
    e->bind(fonte, campo);
    return e;
}

ui::Panel* painel(QWidget* pai, const QString& nome, const QString& titulo)
{
    auto* p = ui::make<ui::Panel>(pai, nome, kPainel);
    p->setColor(Qt::white);
    auto* t = ui::make<ui::Label>(p, QString(), QRect(10, 6, 400, 18));
    t->setText(titulo);
    t->setFont(ui::style::resized(t->font(), 2, true));
    p->setAccessibleName(titulo); // tells apart the panels' fields of the same caption
    return p;
}

QToolButton* botaoCidade(QWidget* pai, const QString& nome, int x, int linha)
{
    // The button lines up with the edits of its row, 24 wide, beside the city combo.
    auto* b = ui::make<QToolButton>(pai, nome, QRect(x, topoLinha(linha) + 16, 24, 22));
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Cadastrar Cidade"));
    // NoFocus keeps the button out of Tab, so Tab runs only through the fields.
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// A crest's bytes into a picture; bytes that do not decode leave the picture as it was.
void mostraBrasao(ui::Picture* figura, const QByteArray& bytes)
{
    // When no crest is stored, the picture is cleared rather than left showing the previous row's
    // crest.
    if (bytes.isEmpty()) {
        figura->clear();
        return;
    }
    try {
        // Only image::ImageError is caught; any other exception goes on to the caller.
        figura->setPixmap(QPixmap::fromImage(image::readJpeg(bytes)));
    } catch (const image::ImageError&) {
    }
}

// The section menu reads in one font: the largest, from half the pictures' height down, in which
// the longest choice fits.
QFont fonteDoMenu(const QSize& tamanho, const QStringList& textos)
{
    // Starts at half the button height in pixels, bold; for the menu's 35-pixel-high buttons that
    // is 17.
    QFont fonte = ui::style::font(tamanho.height() / 2, true);
    // True when every text is narrower than the button less 8 pixels of margin, which is 192 of
    // the menu's 200.
    auto cabem = [&] {
        const QFontMetrics medidas(fonte);
        for (const QString& t : textos)
            if (medidas.horizontalAdvance(t) > tamanho.width() - 8)
                return false;
        return true;
    };
    // Shrinks one pixel at a time and stops at kMinimumPixels even if a text still does not fit.
    while (!cabem() && fonte.pixelSize() > ui::style::kMinimumPixels)
        fonte.setPixelSize(fonte.pixelSize() - 1);
    return fonte;
}

// A choice of the section menu: the kit's picture button, its label painted in the menu's font.
ui::Picture* escolhaDoMenu(QWidget* pai, const QString& nome, const QString& texto, ui::ButtonLook aspecto,
                           const QRect& lugar, const QFont& fonte)
{
    // The button picture is painted without text, so the label can be drawn over it in the shared
    // font.
    QPixmap figura = ui::paintButton(lugar.size(), QString(), aspecto);
    QPainter pintor(&figura);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    pintor.setFont(fonte);
    // Dark ink on the Up look, white on the others.
    pintor.setPen(aspecto == ui::ButtonLook::Up ? ui::style::ink : QColor(Qt::white));
    pintor.drawText(QRectF(QPointF(0, 0), QSizeF(lugar.size())), Qt::AlignCenter, texto);
    // The painter is ended before the pixmap is handed to the picture.
    pintor.end();
    auto* escolha = ui::make<ui::Picture>(pai, nome, lugar);
    escolha->setFont(fonte);
    escolha->setPixmap(figura);
    escolha->setCursor(Qt::PointingHandCursor);
    return escolha;
}

} // namespace

TfrmClube::TfrmClube(QWidget* parent) : ui::RecordScreen(parent)
{
    setObjectName(QStringLiteral("frmClube"));
    area = setBackground(QStringLiteral("area"), QStringLiteral("Nosso Clube"));
    imgFechar = setCloseSpot(QStringLiteral("imgFechar"), QStringLiteral("Fechar o formulário"));
    // Moving over the background clears the pointed highlight, so only the marked section stays
    // lit.
    connect(area, &ui::Picture::mouseMoved, this, [this] { apontaMenu(nullptr); });

    ds = new ds::DataSource(DM->Clube, this);
    ds->setObjectName(QStringLiteral("ds"));
    dsCidade = new ds::DataSource(DM->Cidade, this);
    dsCidade->setObjectName(QStringLiteral("dsCidade"));
    dialogo.Title = QStringLiteral("Brasão do Clube");
    dialogo.Filter = ui::pictureFilter();
    dlgCampo.Title = QStringLiteral("Brasão do Campo");
    dlgCampo.Filter = ui::pictureFilter();
    DHResizeImage1 = new TDHResizeImage(this);
    DHResizeImage1->setObjectName(QStringLiteral("DHResizeImage1"));

    // The order matters. mostraPainel needs the menu's highlighted pictures and all three panels,
    // and the handler calls at the end need the crest pictures and the toolbar.
    montaMenu();
    montaCadastro();
    montaAnciao();
    montaCorrespondencia();
    montaBrasoes();
    mostraPainel(Panel3);

    pnControle = createToolbar(QRect(20, 626, 640, 22));
    // Visualizar sits at x 530 on the toolbar, is live only while browsing, and opens the print
    // preview.
    const auto imprimir =
        pnControle->addPair(QStringLiteral("btVisualizar"), QStringLiteral("btVisualizarOff"),
                            QStringLiteral("Visualizar"), 530, ui::RecordToolbar::Live::WhileBrowsing);
    connect(imprimir.live, &ui::Picture::clicked, this, &TfrmClube::btVisualizarClick);
    pnControle->setEditingControls({btFoto, btCampo});
    setRecord(ds, QStringLiteral("tb_clube"), QStringLiteral("idClube"));
    setFirstField(DBEdit2);
    // The club's name is read from the name edit when the question is asked, not when the screen
    // is built.
    setDeleteQuestion(
        QStringLiteral("Deseja apagar as informações do clube "), [this] { return DBEdit2->text(); },
        QStringLiteral("Excluir Clube"));

    connect(ds, &ds::DataSource::stateChanged, this, &TfrmClube::dsStateChange);
    connect(ds, &ds::DataSource::dataChanged, this, &TfrmClube::dsDataChange);
    // Both handlers run once by hand, so the Novo picture, the crests and the city start out
    // matching the current row; a null field stands for the whole row.
    dsStateChange();
    dsDataChange(nullptr);

    setKeyNavigation(true);
    setFocusColours(true);
    pnControle->setFocus();
}

void TfrmClube::montaMenu()
{
    struct Escolha {
        const char* nome;
        const char* texto;
        ui::Picture** plana;
        ui::Picture** destaque;
        void (TfrmClube::*clique)();
    };
    // Each entry pairs a plain picture and a highlighted picture at the same place with its
    // section's click handler.
    const Escolha escolhas[] = {
        {"imgInfo", "Informações Cadastrais", &imgInfo, &imgInfoUp, &TfrmClube::imgInfoUpClick},
        {"imgAnciao", "Ancião Responsável", &imgAnciao, &imgAnciaoUp, &TfrmClube::imgAnciaoUpClick},
        {"imgCorrespondencia", "Endereço para Correspondência", &imgCorrespondencia, &imgCorrespondenciaUp,
         &TfrmClube::imgCorrespondenciaUpClick},
    };
    const QSize tamanho(200, 35);
    QStringList textos;
    for (const Escolha& e : escolhas)
        textos << QString::fromUtf8(e.texto);
    const QFont fonte = fonteDoMenu(tamanho, textos);
    // Entries start at y 100 and step 40 with 35-pixel buttons, giving 100, 140 and 180 with 5
    // pixels between them.
    int topo = 100;
    for (const Escolha& e : escolhas) {
        const QString nome = QString::fromUtf8(e.nome);
        const QString texto = QString::fromUtf8(e.texto);
        const QRect lugar(QPoint(664, topo), tamanho);
        *e.plana = escolhaDoMenu(this, nome, texto, ui::ButtonLook::Normal, lugar, fonte);
        *e.destaque =
            escolhaDoMenu(this, nome + QStringLiteral("Up"), texto, ui::ButtonLook::Up, lugar, fonte);
        (*e.destaque)->hide();
        // The highlighted copy starts hidden and is shown by hovering the plain one. It is made
        // after the plain one, so it lies over it and takes the click it is wired to.
        ui::Picture* destaque = *e.destaque;
        connect(*e.plana, &ui::Picture::mouseMoved, this, [this, destaque] { apontaMenu(destaque); });
        connect(destaque, &ui::Picture::clicked, this, e.clique);
        topo += 40;
    }
}

void TfrmClube::montaCadastro()
{
    Panel3 = painel(this, QStringLiteral("Panel3"), QStringLiteral("Informações Cadastrais"));
    QWidget* p = Panel3;
    DBEdit1 = edit(p, QStringLiteral("DBEdit1"), ds, QStringLiteral("idClube"), QStringLiteral("Código"), 10,
                   0, 60);
    DBEdit1->setFocusPolicy(Qt::ClickFocus); // skipped by Tab
    DBEdit2 =
        edit(p, QStringLiteral("DBEdit2"), ds, QStringLiteral("Nome"), QStringLiteral("Nome"), 80, 0, 380);
    DBEdit27 = edit(p, QStringLiteral("DBEdit27"), ds, QStringLiteral("DataFundacaoClube"),
                    QStringLiteral("Data de Fundação"), 470, 0, 140);
    DBEdit4 =
        edit(p, QStringLiteral("DBEdit4"), ds, QStringLiteral("Uniao"), QStringLiteral("União"), 10, 1, 295);
    DBEdit5 = edit(p, QStringLiteral("DBEdit5"), ds, QStringLiteral("Associacao"),
                   QStringLiteral("Associação/Missão"), 315, 1, 295);
    DBEdit6 = edit(p, QStringLiteral("DBEdit6"), ds, QStringLiteral("Distrito"), QStringLiteral("Distrito"),
                   10, 2, 295);
    DBEdit7 = edit(p, QStringLiteral("DBEdit7"), ds, QStringLiteral("Regiao"), QStringLiteral("Região"), 315,
                   2, 295);
    DBEdit3 = edit(p, QStringLiteral("DBEdit3"), ds, QStringLiteral("Regional"), QStringLiteral("Regional"),
                   10, 3, 295);
    DBEdit14 = edit(p, QStringLiteral("DBEdit14"), ds, QStringLiteral("Pastor"), QStringLiteral("Pastor"),
                    315, 3, 295);
    DBEdit8 = edit(p, QStringLiteral("DBEdit8"), ds, QStringLiteral("Igreja"), QStringLiteral("Igreja"), 10,
                   4, 600);
    DBEdit10 = edit(p, QStringLiteral("DBEdit10"), ds, QStringLiteral("Endereco"), QStringLiteral("Endereço"),
                    10, 5, 600);

    // The club's city is a look-up into DM->Cidade through dsCidade, stored in idCidade.
    ui::Label* cidade = legenda(p, QStringLiteral("Cidade"), 10, 6);
    DBLookupComboBox1 = ui::make<ui::DBLookupComboBox>(p, QStringLiteral("DBLookupComboBox1"),
                                                       QRect(10, topoLinha(6) + 16, 200, 22));
    cidade->setBuddy(DBLookupComboBox1);
    DBLookupComboBox1->setDataSource(ds);
    DBLookupComboBox1->setDataField(QStringLiteral("idCidade"));
    DBLookupComboBox1->setListSource(dsCidade, QStringLiteral("idCidade"), QStringLiteral("Nome"));
    SpeedButton1 = botaoCidade(p, QStringLiteral("SpeedButton1"), 214, 6);
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmClube::SpeedButton1Click);
    // This edit is bound to dsCidade rather than the club's row and is read-only, so its value is
    // DM->Cidade's current UF.
    DBEdit15 = edit(p, QStringLiteral("DBEdit15"), dsCidade, QStringLiteral("UF"), QStringLiteral("Estado"),
                    248, 6, 55);
    DBEdit15->setReadOnly(true);
    DBEdit15->setFocusPolicy(Qt::NoFocus);
    DBEdit15->setStyleSheet(QStringLiteral("background-color: silver;"));
    DBEdit26 = edit(p, QStringLiteral("DBEdit26"), ds, QStringLiteral("DiaReunioes"),
                    QStringLiteral("Dia de Reuniões"), 315, 6, 295);
    DBEdit9 = edit(p, QStringLiteral("DBEdit9"), ds, QStringLiteral("Sede"),
                   QStringLiteral("Local das Reuniões"), 10, 7, 450);
    DBCheckBox1 =
        ui::make<ui::DBCheckBox>(p, QStringLiteral("DBCheckBox1"), QRect(470, topoLinha(7) + 16, 140, 22));
    DBCheckBox1->setText(QStringLiteral("Sede Própria"));
    DBCheckBox1->bind(ds, QStringLiteral("TemSedePropria"));

    // The chain links each entry to the next. The code edit, the state edit and the city button
    // are not in it; Tab skips them by their focus policies.
    QWidget* ordem[] = {DBEdit2,  DBEdit27, DBEdit4,  DBEdit5,           DBEdit6,  DBEdit7, DBEdit3,
                        DBEdit14, DBEdit8,  DBEdit10, DBLookupComboBox1, DBEdit26, DBEdit9, DBCheckBox1};
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
}

void TfrmClube::montaAnciao()
{
    Panel1 = painel(this, QStringLiteral("Panel1"), QStringLiteral("Ancião Responsável"));
    QWidget* p = Panel1;
    // These edits are parented to the panel and not kept in members; only the tab chain refers to
    // them.
    QWidget* ordem[] = {
        edit(p, QStringLiteral("DBEdit11"), ds, QStringLiteral("AnciaoResponsavel"), QStringLiteral("Nome"),
             10, 0, 600),
        edit(p, QStringLiteral("DBEdit12"), ds, QStringLiteral("AnciaoTelResidencia"),
             QStringLiteral("Tel. Residencial"), 10, 1, 190),
        edit(p, QStringLiteral("DBEdit13"), ds, QStringLiteral("AnciaoTelComercial"),
             QStringLiteral("Tel. Comercial"), 210, 1, 190),
        edit(p, QStringLiteral("DBEdit16"), ds, QStringLiteral("AnciaoTelCelular"),
             QStringLiteral("Tel. Celular"), 410, 1, 190),
        edit(p, QStringLiteral("DBEdit17"), ds, QStringLiteral("AnciaoEmail"), QStringLiteral("E-mail"), 10,
             2, 600),
    };
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    // Only the registration panel starts visible; mostraPainel settles this again at the end of
    // the constructor.
    Panel1->hide();
}

void TfrmClube::montaCorrespondencia()
{
    Panel2 = painel(this, QStringLiteral("Panel2"), QStringLiteral("Correspondência"));
    QWidget* p = Panel2;
    auto* responsavel = edit(p, QStringLiteral("DBEdit18"), ds, QStringLiteral("CorResponsavel"),
                             QStringLiteral("Responsável"), 10, 0, 600);
    auto* endereco = edit(p, QStringLiteral("DBEdit19"), ds, QStringLiteral("CorEndereco"),
                          QStringLiteral("Endereço"), 10, 1, 600);
    auto* bairro = edit(p, QStringLiteral("DBEdit20"), ds, QStringLiteral("CorBairro"),
                        QStringLiteral("Bairro"), 10, 2, 295);
    auto* complemento = edit(p, QStringLiteral("DBEdit21"), ds, QStringLiteral("CorComplemento"),
                             QStringLiteral("Complemento"), 315, 2, 295);
    auto* residencial = edit(p, QStringLiteral("DBEdit22"), ds, QStringLiteral("CorTelResidencial"),
                             QStringLiteral("Tel. Residencial"), 10, 3, 190);
    auto* celular = edit(p, QStringLiteral("DBEdit23"), ds, QStringLiteral("CorCelular"),
                         QStringLiteral("Tel. Celular"), 210, 3, 190);
    auto* cep =
        edit(p, QStringLiteral("DBEdit24"), ds, QStringLiteral("CorCEP"), QStringLiteral("CEP"), 410, 3, 110);
    ui::Label* cidade = legenda(p, QStringLiteral("Cidade"), 10, 4);
    DBLookupComboBox2 = ui::make<ui::DBLookupComboBox>(p, QStringLiteral("DBLookupComboBox2"),
                                                       QRect(10, topoLinha(4) + 16, 265, 22));
    cidade->setBuddy(DBLookupComboBox2);
    DBLookupComboBox2->setDataSource(ds);
    // The correspondence city is its own field, CoridCidade, but it shares the dsCidade list with
    // the registration combo.
    DBLookupComboBox2->setDataField(QStringLiteral("CoridCidade"));
    DBLookupComboBox2->setListSource(dsCidade, QStringLiteral("idCidade"), QStringLiteral("Nome"));
    // The same city dialog as the registration panel's button.
    SpeedButton2 = botaoCidade(p, QStringLiteral("SpeedButton2"), 279, 4);
    connect(SpeedButton2, &QToolButton::clicked, this, &TfrmClube::SpeedButton1Click);
    auto* email = edit(p, QStringLiteral("DBEdit25"), ds, QStringLiteral("CorEmail"),
                       QStringLiteral("E-mail correspondência"), 10, 5, 600);
    QWidget* ordem[] = {responsavel, endereco,          bairro, complemento, residencial, celular,
                        cep,         DBLookupComboBox2, email};
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    Panel2->hide();
}

void TfrmClube::montaBrasoes()
{
    struct Brasao {
        const char* titulo;
        const char* figura;
        const char* botao;
        int x;
        ui::Picture** foto;
        QPushButton** escolher;
        void (TfrmClube::*clique)();
    };
    const Brasao brasoes[] = {
        {"Brasão do Campo", "fotocampo", "btCampo", 40, &fotocampo, &btCampo, &TfrmClube::btCampoClick},
        {"Brasão do Clube", "foto", "btFoto", 360, &foto, &btFoto, &TfrmClube::btFotoClick},
    };
    for (const Brasao& b : brasoes) {
        // Caption at y 470, picture 130 by 100 at y 488, and button at x + 136 near the picture's
        // bottom, at y 566.
        auto* titulo = ui::make<ui::Label>(this, QString(), QRect(b.x, 470, 200, 16));
        titulo->setText(QString::fromUtf8(b.titulo));
        const QRect lugar(b.x, 488, 130, 100);
        // The grey label is made first at the same place, so the crest picture, made after it,
        // lies over it.
        auto* semBrasao = ui::make<ui::Label>(this, QString(), lugar);
        semBrasao->setText(QStringLiteral("SEM BRASÃO"));
        semBrasao->setAlignment(Qt::AlignCenter);
        semBrasao->setAutoFillBackground(true);
        semBrasao->setStyleSheet(QStringLiteral("background-color: silver; color: gray;"));
        *b.foto = ui::make<ui::Picture>(this, QString::fromUtf8(b.figura), lugar);
        (*b.foto)->setStretch(true);
        *b.escolher = ui::make<QPushButton>(this, QString::fromUtf8(b.botao), QRect(b.x + 136, 566, 110, 22));
        (*b.escolher)->setText(QStringLiteral("Selecionar..."));
        (*b.escolher)->setFocusPolicy(Qt::NoFocus);
        // Each button calls btCampoClick or btFotoClick, which open that crest's own dialog;
        // NoFocus keeps both buttons out of Tab.
        connect(*b.escolher, &QPushButton::clicked, this, b.clique);
    }
}

// ---- The picture menu ----

void TfrmClube::apontaMenu(ui::Picture* destaque)
{
    // The pointed entry, or null for none.
    apontada_ = destaque;
    marcaMenu();
}

void TfrmClube::marcaMenu()
{
    // The section shown stays marked; the one pointed at lights up beside it.
    for (ui::Picture* p : {imgInfoUp, imgAnciaoUp, imgCorrespondenciaUp})
        p->setVisible(p == marcada_ || p == apontada_);
}

void TfrmClube::mostraPainel(ui::Panel* painel)
{
    for (ui::Panel* p : {Panel3, Panel1, Panel2})
        p->setVisible(p == painel);
    // Any panel other than Panel1 or Panel2 marks the registration entry, Panel3's.
    marcada_ = painel == Panel1 ? imgAnciaoUp : painel == Panel2 ? imgCorrespondenciaUp : imgInfoUp;
    marcaMenu();
}

void TfrmClube::imgInfoUpClick()
{
    mostraPainel(Panel3);
}

void TfrmClube::imgAnciaoUpClick()
{
    // Clicking the entry of the section already shown goes back to the registration panel.
    mostraPainel(Panel1->isVisible() ? Panel3 : Panel1);
}

void TfrmClube::imgCorrespondenciaUpClick()
{
    mostraPainel(Panel2->isVisible() ? Panel3 : Panel2);
}

// ---- The record ----

void TfrmClube::dsStateChange()
{
    // The toolbar has already swapped its pictures and the crest buttons; the new picture
    // follows the single-row rule.
    atualizaNovo();
}

void TfrmClube::atualizaNovo()
{
    // Novo is shown only while there is no club row, so a second club row is not offered.
    pnControle->live(QStringLiteral("btnovo"))->setVisible(DM->Clube->isEmpty());
}

void TfrmClube::dsDataChange(ds::Field* field)
{
    atualizaNovo();
    if (DM->Clube->isEmpty()) {
        foto->clear();
        fotocampo->clear();
    } else {
        // A crest chosen but not yet saved stays in view while the other fields are typed.
        if (dialogo.FileName.isEmpty())
            mostraBrasao(foto, DM->ClubeBrasaoClube->asBytes());
        if (dlgCampo.FileName.isEmpty())
            mostraBrasao(fotocampo, DM->ClubeBrasaoCampo->asBytes());
    }
    // A null field means the whole row changed; otherwise the city is followed only when idCidade
    // itself changes.
    if (!field || field == DM->ClubeidCidade)
        posicionaCidade();
}

// The state shown is that of the club's city as the row comes up; choosing a city in either
// combo moves it on from there.
void TfrmClube::posicionaCidade()
{
    // No move happens without a club row, a city key and an open city table; locate moves
    // DM->Cidade to the matching idCidade.
    if (!DM->Clube->isEmpty() && !DM->ClubeidCidade->isNull() && DM->Cidade->isActive())
        DM->Cidade->locate(QStringLiteral("idCidade"), DM->ClubeidCidade->value());
}

void TfrmClube::btnovoClick()
{
    // The new row's code is typed by hand, so focus goes to the code edit, which Tab would skip.
    DM->Clube->insert();
    DBEdit1->setFocus();
}

QString TfrmClube::ArquivoTemporario(const QString& chave, const QString& sufixo)
{
    // For key 3 and suffix _Clube, the path is CaminhoSistema followed by img/3_Clube.jpg.
    return CaminhoSistema + QStringLiteral("img/") + chave + sufixo + QStringLiteral(".jpg");
}

void TfrmClube::btSalvarClick()
{
    // Nothing happens unless the row is being inserted or edited and the save is confirmed.
    if (!DM->Clube->isEditing() || !ui::confirmSave())
        return;
    ui::commitEdits(this);
    // The key is what the user typed, or what the file gives the new row: never drawn here.
    DM->Clube->post();
    // The row is posted before the crests, so its key is set for the temporary file name and each
    // crest's own edit and post starts from a saved row.
    gravaBrasao(dialogo, QStringLiteral("_Clube"), DM->ClubeBrasaoClube);
    gravaBrasao(dlgCampo, QStringLiteral("_Campo"), DM->ClubeBrasaoCampo);
    // What is stored now, shrunk as it was stored.
    dsDataChange(nullptr);
    pnControle->setFocus();
}

void TfrmClube::gravaBrasao(TOpenPictureDialog& escolha, const QString& sufixo, ds::Field* campo)
{
    if (escolha.FileName.isEmpty())
        return;
    // The name joins the club key's display text with the suffix, so the two crests never share a
    // file.
    const QString temporario = ArquivoTemporario(DM->ClubeidClube->displayText(), sufixo);
    // The temporary file never outlives the save, whatever fails on the way.
    const auto apaga = qScopeGuard([&temporario] { QFile::remove(temporario); });
    // The chosen file goes through Redimensionar with width 129 into the temporary file, whose
    // bytes are then read back.
    DHResizeImage1->Redimensionar(escolha.FileName, temporario, kLarguraBrasao);
    QFile arquivo(temporario);
    // An unreadable temporary file throws before the row is touched, so the field keeps its old
    // bytes and the choice stays in FileName.
    if (!arquivo.open(QIODevice::ReadOnly))
        throw image::ImageError(
            QStringLiteral("Não foi possível ler o brasão reduzido \"%1\"; o brasão não foi gravado.")
                .arg(temporario),
            temporario);
    const QByteArray bytes = arquivo.readAll();
    arquivo.close();
    // A separate edit and post stores the crest after the main save; a failure here leaves the
    // rest of the row already saved.
    DM->Clube->edit();
    campo->setAsBytes(bytes);
    DM->Clube->post();
    // Clearing the choice lets dsDataChange show the stored bytes again.
    escolha.FileName.clear();
}

void TfrmClube::btCancelarClick()
{
    if (!ui::cancelRecord(DM->Clube))
        return;
    // A crest chosen during a cancelled edit is not stored by a later save.
    dialogo.FileName.clear();
    dlgCampo.FileName.clear();
    dsDataChange(nullptr);
    pnControle->setFocus();
}

void TfrmClube::beforeDeleteRow()
{
    // The key is taken before the delete, while the code edit still shows the deleted row.
    chaveApagada_ = DBEdit1->text();
}

void TfrmClube::afterDeleteRow()
{
    // A crest file of an older layout; removed only once its row is gone.
    const QString antigo = CaminhoSistema + QStringLiteral("img/BC") + chaveApagada_ + QStringLiteral(".jpg");
    // For key 3 the file checked is img/BC3.jpg under CaminhoSistema.
    if (QFileInfo::exists(antigo))
        QFile::remove(antigo);
}

void TfrmClube::escolheBrasao(TOpenPictureDialog& escolha, ui::Picture* figura)
{
    // A cancelled dialog leaves the picture as it was.
    if (!escolha.Execute())
        return;
    try {
        // The picture is shown at once but is stored only by the next save, through gravaBrasao.
        figura->setPixmap(QPixmap::fromImage(image::readPictureFile(escolha.FileName)));
    } catch (const image::ImageError& erro) {
        // A file that is not a picture is not kept as the choice.
        escolha.FileName.clear();
        ui::showError(erro.message());
    }
}

void TfrmClube::btFotoClick()
{
    escolheBrasao(dialogo, foto);
}

void TfrmClube::btCampoClick()
{
    escolheBrasao(dlgCampo, fotocampo);
}

void TfrmClube::SpeedButton1Click()
{
    AbreCidade();
}

void TfrmClube::btVisualizarClick()
{
    // The preview object lives on the stack for this one call.
    TfrmClubeImpressao impressao;
    impressao.Visualizar();
}

void TfrmClube::cleanUp()
{
    // Closing leaves DM->Desbravador filtered to ativo = true; the filter is switched off first so
    // the new text is applied afresh.
    DM->Desbravador->setFiltered(false);
    DM->Desbravador->setFilter(QStringLiteral("ativo = true"));
    DM->Desbravador->setFiltered(true);
}
