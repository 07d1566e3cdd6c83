#pragma once
// What the member-progress screens (specialties, classes, emblems) share: their white panels and
// captions, the member filter on their lists, the member's key and pictures.
#include "platform/dataset/DataSet.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBLookup.h"

// A data source of the screen on a dataset of the data module.
ds::DataSource* fonte(QObject* tela, const QString& nome, ds::DataSet* dataSet);
// A white panel without frame that takes the focus when the screen gives it.
ui::Panel* painelBranco(QWidget* pai, const QString& nome, const QRect& lugar);
// A caption over a control.
QLabel* legenda(QWidget* pai, const QString& texto, const QRect& lugar);
// A grey note.
QLabel* nota(QWidget* pai, const QString& texto, const QRect& lugar);
// A stretched picture in a thin frame.
ui::Picture* moldura(QWidget* pai, const QString& nome, const QRect& lugar);

// Narrows a member's rows: filter off, "idDesbravador = <key>", filter on. A row being typed is
// posted first, as switching the filter does.
void filtraPorDesbravador(ds::DataSet* linhas, qint64 idDesbravador);
// Whether a member is chosen in the screen's own member picker; says so when not. A row written
// for "the picked member" must never go to a member another screen left current.
bool desbravadorEscolhido(const ui::DBLookupComboBox& seletor);
// The photo of the member chosen in the picker, as CarregaFotoDesbravador loads it; nothing
// while the picker shows no member, whatever row another screen left current.
void mostraFotoEscolhida(ui::Picture& foto, const ui::DBLookupComboBox& seletor);
// Whether the new row holds the catalogue item (or member) of that field; says what is missing
// when not and puts the focus on the control that chooses it.
bool itemInformado(ds::Field* campo, const QString& mensagem, const QString& titulo, QWidget* controle);
// The key of DM.Desbravador's current row; 0 without one.
qint64 chaveDesbravador();
// The same key as displayed ("007"); empty without a current row.
QString textoChaveDesbravador();

// Loads a picture file into a screen's picture; an unreadable file leaves it empty.
void carregaFigura(ui::Picture& figura, const QString& caminho);

// A new row not yet saved is dropped rather than posted by the close's filter switch: it has
// neither its key nor, on some screens, its member, and the user never confirmed it.
void descartaLinhaNova(ds::DataSet* linhas);
