#pragma once
// The main window: the picture menu that opens every screen, the exit question, and the hidden
// SQL console (F2).
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>

class QPushButton;

namespace ds {
class DataSource;
class QueryDataSet;
} // namespace ds
namespace ui {
class DBGrid;
}

class TfrmMenu : public QWidget {
    Q_OBJECT
  public:
    // How an item opens its screen: A = the screen frees itself when closed; B = released when
    // its modal run returns; C = the data module is released first (the upgrade).
    enum class Padrao { A, B, C };

    // One menu item: its panel, its place (column 0 left, 1 right; rows from 1), the plain
    // picture, its highlighted twin, the label painted in both, and the screen it opens.
    struct Item {
        const char* painel;
        int coluna;
        int linha;
        const char* imagem;
        const char* destaque;
        const char* rotulo;
        const char* tela;
        Padrao padrao;
    };
    static const QVector<Item>& itens();
    // Where an item's pictures lie in its panel.
    static QRect lugarDoItem(const Item& item);

    explicit TfrmMenu(QWidget* parent = nullptr);
    ~TfrmMenu() override;

    // What a click on the item's highlighted twin does; until its screen exists an item opens
    // nothing. One line per screen, in the program's LigarTelas.
    void ligarItem(const QString& destaque, std::function<void()> abrir);
    bool itemLigado(const QString& destaque) const;

    // Handlers.
    void FormCreate();
    void FormKeyDown(QKeyEvent* event);
    void imgSairTopoClick();
    void imgMinimizarClick();
    void imgSobreClick();
    void imgAtualizaBDUpClick();
    void Button1Click();

    // Drops the console's result before the data module goes (its rows are already read).
    void soltarConsulta();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct BotaoPrincipal {
        ui::Picture* imagem;
        ui::Picture* destaque;
        ui::Panel* painel; // null for Sair
    };

    void criarFundo();
    void criarBotoesPrincipais();
    void criarPaineis();
    void criarConsole();
    std::function<void()> executarConsole(const QString& texto);
    void ajustarColunasDoConsole(bool novoResultado);
    void ligarTelasDoSistema();
    void apontarPrincipal(int indice);
    void apontarDestaquePrincipal(int indice);
    void esconderDestaquesPrincipais();
    void esconderDestaquesDoPainel(ui::Panel* painel);
    void abrirItem(const QString& destaque);

    ui::Picture* imgFundo = nullptr;
    ui::Picture* imgSobre = nullptr;
    ui::Picture* imgMinimizar = nullptr;
    ui::Picture* imgSairTopo = nullptr;
    QVector<BotaoPrincipal> principais_;
    ui::Panel* Panel1 = nullptr;
    ui::Panel* Panel2 = nullptr;
    ui::Panel* Panel3 = nullptr;
    QHash<ui::Panel*, QVector<ui::Picture*>> destaquesDoPainel_;
    QHash<QString, std::function<void()>> aberturas_;

    // The SQL console.
    ui::Panel* Panel4 = nullptr;
    ui::Memo* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* Label1 = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ds::DataSource* DataSource1 = nullptr;
    std::unique_ptr<ds::QueryDataSet> qry;
    bool ajustandoColunas_ = false;
    bool executandoConsole_ = false; // a click on Button1 then stops the statement
    bool pararConsole_ = false;
};

// The main window, created first at start-up.
extern TfrmMenu* frmMenu;
