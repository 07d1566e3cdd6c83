#pragma once
// Every yes/no column of the database, by table: none of them may ever hold an empty value.
#include <QStringList>
#include <QVector>

namespace testkit {

struct YesNoTable {
    QString table;
    QString key; // empty: the engine gives the key
    QStringList columns;
};

inline const QVector<YesNoTable>& yesNoColumns()
{
    static const QVector<YesNoTable> tables = {
        {"tb_desbravador",
         "idDesbravador",
         {"FoiDesbravador", "PossuiUniformeGala", "PossuiUniformeAtividade", "Batizado", "Ativo",
          "vacinatetano", "diabetes", "epilepsia", "coracao", "asma", "hemofilia", "picadasinsetos",
          "poperfumes", "acaomissionaria", "mensalidadelancada"}},
        {"tb_unidade", "idUnidade", {"Mista"}},
        {"tb_clube", "", {"TemSedePropria"}},
        {"tb_item_ficha_avaliacao", "idItemAvaliacao", {"ativo"}},
        {"tb_visita",
         "idVisita",
         {"licaoES", "temBiblia", "interesseClassebiblica", "paismoramjuntos", "temirmaos", "irmaosnoclube",
          "problemafamiliar"}},
        {"tb_patrimonio", "idPatrimonio", {"PodeSerEmprestado", "Disponivel", "Doacao"}},
    };
    return tables;
}

} // namespace testkit
