#pragma once
// The database upgrade screen: copies the club's rows from the current database into the new
// empty one that a release brings, keeps the old file as dados.bck and puts the new one in
// place as dados.mdb; the program must then be started again.
#include "platform/ui/Controls.h"
#include "platform/ui/Screen.h"

#include <QPointer>
#include <functional>

// The screen's mode: 0 opened from the menu, 1 upgrade started, 2 forced at start-up.
extern int ModoAtualizacao;

// Ends the application (and with it the screen's modal loop). Tests replace it.
extern std::function<void()> EncerrarAplicacao;

class TfrmAtualizaBD;
extern QPointer<TfrmAtualizaBD> frmAtualizaBD;

class TfrmAtualizaBD : public ui::Screen {
    Q_OBJECT
  public:
    explicit TfrmAtualizaBD(QWidget* parent = nullptr);

    ui::Picture* imgFundo = nullptr;
    ui::Picture* imgSair = nullptr;
    ui::Edit* Edit2 = nullptr; // current database
    ui::Edit* Edit1 = nullptr; // new database
    ui::Picture* btSelecionarVelho = nullptr;
    ui::Picture* btSelecionarNovo = nullptr;
    ui::Picture* btAtualizar = nullptr;
    ui::Memo* log = nullptr;
    ui::ListBox* listaBDVelho = nullptr;
    ui::ListBox* listaBDNovo = nullptr;

    void FormCreate();
    void btSelecionarVelhoClick();
    void btSelecionarNovoClick();
    void btAtualizarClick();
    void imgSairClick();

    // Whether this screen told the application to end.
    bool encerrou() const { return encerrou_; }

  protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // The open dialogs bdVelho and bdNovo; the chosen file goes into the path box.
    QString bdVelho();
    QString bdNovo();
    // The file of a path box, or the one chosen in its dialog when the box names none.
    QString arquivoDe(ui::Edit* caixa, QString (TfrmAtualizaBD::*dialogo)());
    void registrar(const QString& linha);
    void respirar();
    void encerrar();

    QString pasta_; // the program folder, with its trailing '/'
    bool saindo_ = false;
    bool trabalhando_ = false; // an upgrade is running
    bool encerrou_ = false;
};

// From the menu (Atualizar o Sistema): creates the screen, releases the data module, shows
// the screen and releases it. When it was left without an upgrade the data module is created
// again, and true is returned; false means the application is ending.
bool AbrirAtualizacaoBD();

// The forced upgrade, for a data module that could not open dados.mdb: the screen in mode 2.
// The application ends however the screen is left.
void AtualizacaoForcada();

// Makes the data module hand a failed start over to AtualizacaoForcada.
void InstalarAtualizacaoForcada();
