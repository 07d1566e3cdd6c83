/*
 * Builds the receivables screen on the shared accounts screen with the kind "E", adding a filter
 * by one income history and the debit letter to a member's parents. The history and member choices
 * are recorded in consulta_ during a consult. The letter later reads that record for member and
 * period, not the controls, and takes the total of the last consult. Leaving the screen lifts the
 * history filter and narrows the member list back to active members.
 */
#include "treasury/uFinanceiroContasReceber.h"

#include "data/TipoLancamento.h"
#include "data/uTabelas.h"
#include "platform/ui/Dialogs.h"

namespace uFinanceiroContasReceber {
QString DataInicial;
QString DataFinal;
} // namespace uFinanceiroContasReceber

QPointer<TfrmContasReceber> frmContasReceber;
std::function<void(const DadosCartaDebitos&)> AbrirCartaDebitos;

TfrmContasReceber::TfrmContasReceber(QWidget* parent)
    : TelaContas(QStringLiteral("E"),
                 {&uFinanceiroContasReceber::DataInicial, &uFinanceiroContasReceber::DataFinal,
                  &TotalRecebido, &TotalAReceber},
                 parent)
{
    setObjectName(QStringLiteral("frmContasReceber"));
    dsLancamentoHistorico = new ds::DataSource(DM->LancamentoHistorico, this);
    dsLancamentoHistorico->setObjectName(QStringLiteral("dsLancamentoHistorico"));

    cbTipoConta = ui::make<ui::CheckBox>(GroupBox1, QStringLiteral("cbTipoConta"), QRect(14, 134, 250, 20));
    cbTipoConta->setText(QStringLiteral("Tipo de Conta"));
    connect(cbTipoConta, &QCheckBox::clicked, this, &TfrmContasReceber::cbTipoContaClick);
    DBLookupComboBox2 = ui::make<tesouraria::ComboLista>(GroupBox1, QStringLiteral("DBLookupComboBox2"),
                                                         QRect(14, 156, 390, 24));
    DBLookupComboBox2->setListSource(dsLancamentoHistorico, QStringLiteral("idLancamentoHistorico"),
                                     QStringLiteral("Descricao"));
    DBLookupComboBox2->hide();

    btCarta = ui::createPictureButton(this, QStringLiteral("btCarta"), QStringLiteral("Carta de Débitos"),
                                      ui::ButtonLook::Normal, QRect(460, 154, 105, 22));
    btCartaOff =
        ui::createPictureButton(this, QStringLiteral("btCartaOff"), QStringLiteral("Carta de Débitos"),
                                ui::ButtonLook::Off, QRect(460, 154, 105, 22));
    // btCartaOff sits on the same spot as btCarta and is raised over it, so the letter button
    // stays covered until a member is chosen and aposParteDesbravador hides the cover.
    btCartaOff->raise();
    connect(btCarta, &ui::Picture::clicked, this, &TfrmContasReceber::btCartaClick);

    QryDebitos = std::make_unique<db::Query>(*DM->Conexao);
    FormCreate();
}

void TfrmContasReceber::FormShow()
{
    TelaContas::FormShow(uFinanceiroContasReceber::DataInicial, uFinanceiroContasReceber::DataFinal);
}

void TfrmContasReceber::cbDesbravadorClick()
{
    TelaContas::cbDesbravadorClick();
    // Unticked, the combo lists the inactive members too until the screen closes.
    if (!cbDesbravador->isChecked())
        DM->Desbravador->setFiltered(false);
}

void TfrmContasReceber::cbTipoContaClick()
{
    // Ticking narrows the shared history table to income histories before showing the combo, so
    // only "E" histories can be picked; unticking only hides the combo and leaves that filter
    // until restauraFiltros.
    if (cbTipoConta->isChecked()) {
        ds::DataSet* historico = DM->LancamentoHistorico;
        historico->setFiltered(false);
        historico->setFilter(QStringLiteral("tipo = 'E'"));
        historico->setFiltered(true);
        DBLookupComboBox2->show();
    } else {
        DBLookupComboBox2->hide();
    }
}

bool TfrmContasReceber::parteHistorico(QString* parte)
{
    parte->clear();
    // Without the box the fragment stays empty, and the consult record drops any history kept from
    // an earlier consult.
    if (!cbTipoConta->isChecked()) {
        consulta_.comHistorico = false;
        consulta_.historico.clear();
        return true;
    }
    // With the filter on "E", an empty table means there is no income history; the user is told
    // and false is returned instead of a fragment.
    if (DM->LancamentoHistorico->isEmpty()) {
        ui::inform(QStringLiteral("Não há histórico de entrada para consultar."), QStringLiteral("Consulta"),
                   ui::Icon::Exclamation);
        return false;
    }
    *parte = QStringLiteral(" AND idLancamentoHistorico = ") +
             QString::number(DM->LancamentoHistoricoidLancamentoHistorico->asInteger());
    // The id just appended is that of the history row under the cursor, compared as a bare number;
    // its description is kept with the flag for the consult record.
    consulta_.comHistorico = true;
    consulta_.historico = DM->LancamentoHistoricoDescricao->asString();
    return true;
}

void TfrmContasReceber::aposParteDesbravador(bool marcado)
{
    btCartaOff->setVisible(!marcado);
}

void TfrmContasReceber::restauraFiltros()
{
    // Undoes the "E" filter of cbTipoContaClick and the lifted member filter of
    // cbDesbravadorClick, so the shared tables no longer carry this screen's filters.
    DM->LancamentoHistorico->setFiltered(false);
    ds::DataSet* desbravador = DM->Desbravador;
    desbravador->setFiltered(false);
    desbravador->setFilter(QStringLiteral("ativo = true"));
    desbravador->setFiltered(true);
}

QString TfrmContasReceber::SqlCabecalhoCarta()
{
    // Outer joins: a member without a unit, or whose items have no history, still has a heading.
    return QStringLiteral(
               "SELECT tb_desbravador.idDesbravador, tb_desbravador.Nome, tb_desbravador.idUnidade, "
               "tb_desbravador.Pai, tb_desbravador.Mae, tb_unidade.Nome, tb_lancamento.dtVencimento, "
               "tb_lancamento.Valor, tb_lancamento_historico.Descricao, tb_lancamento.Tipo, "
               "tb_lancamento.dtPagamento, tb_lancamento.idDesbravador FROM ((main.tb_desbravador INNER JOIN "
               "main.tb_lancamento ON tb_desbravador.idDesbravador = tb_lancamento.idDesbravador) LEFT JOIN "
               "main.tb_lancamento_historico ON tb_lancamento.idLancamentoHistorico = "
               "tb_lancamento_historico.idLancamentoHistorico) LEFT JOIN main.tb_unidade ON "
               "tb_desbravador.idUnidade = tb_unidade.idUnidade WHERE (((tb_lancamento.dtVencimento) "
               "Between :inicio And :fim) AND (") +
           lancamento::sqlTipo(QStringLiteral("tb_lancamento.Tipo"), QStringLiteral("E")) +
           QStringLiteral(") AND ((tb_lancamento.dtPagamento) Is Null) AND "
                          "((tb_lancamento.idDesbravador)=:idDesbravador))");
}

void TfrmContasReceber::btCartaClick()
{
    DM->LeTabelasAlteradas();
    // The letter is for the member and period of the last consult, whose open total it states.
    const QString mesPrimeiro = QStringLiteral("MM/dd/yyyy");
    // FormShow hands these same strings to the base screen, so a show after a letter receives them
    // in this month-first form.
    uFinanceiroContasReceber::DataInicial = consulta_.inicio.toString(mesPrimeiro);
    uFinanceiroContasReceber::DataFinal = consulta_.fim.toString(mesPrimeiro);

    QryDebitos->close();
    QryDebitos->setSql(SqlCabecalhoCarta());
    QryDebitos->bindDate(QStringLiteral("inicio"), consulta_.inicio);
    QryDebitos->bindDate(QStringLiteral("fim"), consulta_.fim);
    QryDebitos->bindInt(QStringLiteral("idDesbravador"), consulta_.idDesbravador);
    QryDebitos->open();

    DadosCartaDebitos d;
    d.idDesbravador = consulta_.idDesbravador;
    d.inicio = consulta_.inicio;
    d.fim = consulta_.fim;
    // The total is the open amount of the last consult, not a sum over this query's rows.
    d.totalAReceber = TotalAReceber;
    // With no open receivable of the member in the period the query is empty, and name, unit,
    // parents and unit id stay empty in the letter data.
    if (!QryDebitos->isEmpty()) {
        QryDebitos->first();
        // Both the member and the unit have a Nome column, so each is read by its table-qualified
        // name.
        d.nome = QryDebitos->asString(QStringLiteral("tb_desbravador.Nome"));
        d.unidade = QryDebitos->asString(QStringLiteral("tb_unidade.Nome"));
        d.pai = QryDebitos->asString(QStringLiteral("Pai"));
        d.mae = QryDebitos->asString(QStringLiteral("Mae"));
        d.idUnidade = QryDebitos->value(QStringLiteral("idUnidade"));
    }
    if (AbrirCartaDebitos)
        AbrirCartaDebitos(d);
}

void AbreContasReceber()
{
    ui::AbreTela(frmContasReceber);
}
