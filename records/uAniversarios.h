#pragma once
// The birthdays screen: the members born in a chosen month, in the order of the day, read through
// a query of its own; the list can be corrected in place and printed.
#include "platform/ui/DBGrid.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/Screen.h"

#include <QPointer>
#include <memory>

class TfrmAniversarios;
extern QPointer<TfrmAniversarios> frmAniversarios;

// The birthday query: its rows are the query's, and a name or birth date changed in the grid is
// written back to the one member row it was read from.
class ConsultaAniversariantes : public ds::QueryDataSet {
    Q_OBJECT
  public:
    explicit ConsultaAniversariantes(db::Connection* connection, QObject* parent = nullptr);

  protected:
    bool canModify() const override { return true; }
    void writeInsert(db::Row* row) override;
    void writeUpdate(const db::Row& before, const db::Row& after) override;
    void writeDelete(const db::Row& row) override;

  private:
    db::Connection* connection_;
};

class TfrmAniversarios : public ui::Screen {
    Q_OBJECT
  public:
    explicit TfrmAniversarios(QWidget* parent = nullptr);

    ui::Picture* imgFundo = nullptr;
    ui::Picture* imgSair = nullptr;
    ConsultaAniversariantes* Query = nullptr;
    ds::DataSource* ds = nullptr;
    ui::Label* Label1 = nullptr; // "Selecione o mês para consulta"
    ui::DropDownList* listames = nullptr;
    ui::Label* Label2 = nullptr; // "Lista de Aniversariantes"
    ui::DBGrid* DBGrid1 = nullptr;
    ui::Picture* imgImprimir = nullptr;
    ui::Picture* imgImprimirOff = nullptr;

    void listamesCloseUp();
    void imgImprimirClick();

  protected:
    void cleanUp() override;

  private:
    void GravaAlteracaoPendente();
};

// Opens the screen modally; it frees itself when closed.
void AbreAniversarios();
