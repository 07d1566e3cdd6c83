#pragma once
// The member search: narrows the shared member dataset by code, by the beginning of the name or
// by unit, shows it in a grid, opens the member file on a double-click and prints the unit's list.
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookup.h"
#include "platform/ui/Screen.h"

#include <QPointer>

class TfrmConsultaDesbravador;
extern QPointer<TfrmConsultaDesbravador> frmConsultaDesbravador;

// The member filters of the search, as written into DM.Desbravador. The typed text enters the
// name filter as a quoted literal; the code filter takes digits only.
QString FiltroPorCodigo(const QString& digitos, bool incluirInativos);
QString FiltroPorNome(const QString& texto, bool incluirInativos);
QString FiltroPorUnidade(qint64 idUnidade);

class TfrmConsultaDesbravador : public ui::Screen {
    Q_OBJECT
  public:
    explicit TfrmConsultaDesbravador(QWidget* parent = nullptr);

    ui::Picture* imgFundo = nullptr;
    ui::Picture* imgSair = nullptr;
    ui::GroupBox* GroupBox1 = nullptr;
    ui::RadioButton* RadioButton1 = nullptr; // Código
    ui::RadioButton* RadioButton2 = nullptr; // Nome
    ui::RadioButton* RadioButton3 = nullptr; // Unidade
    ui::Edit* Edit1 = nullptr;
    ds::DataSource* dsUnidade = nullptr; // on DM.Unidade
    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr;
    ui::CheckBox* cbInativos = nullptr;
    ui::Picture* imgImprimir = nullptr;
    ui::Picture* imgImprimirOff = nullptr;
    ui::Label* Label1 = nullptr; // "Resultado da Consulta"
    ui::DBGrid* DBGrid1 = nullptr;

    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    // True when the typed character may enter the edit.
    bool Edit1KeyPress(QChar key);
    void Edit1Change();
    void DBLookupComboBox1CloseUp();
    void cbInativosClick();
    void DBGrid1DblClick();
    void imgImprimirClick();

  protected:
    void cleanUp() override; // imgSairClick: back to the active members

  private:
    void modoTexto();
    void aplicaFiltro(const QString& filtro);
};

// The main menu's "Pesquisas".
void AbreConsultaDesbravador();
