#pragma once
// What every printout shares: opening the preview (AbreRelatorio), the club header and its
// crest, the member and activity photos, the footer variants and the yes/no words.
#include "platform/report/Preview.h"
#include "platform/report/Report.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace ui {
class Picture;
}

// Renders the report and shows its preview through the dialog seam; returns when the preview
// has closed and the report's after-preview handler ran, with the shared datasets' filters,
// orders and current rows as they were before. Printing is done from the preview only.
void AbreRelatorio(rpt::Report& report);

// The preview of every printout: the preview window, shown through the dialog seam.
void MostraPreviewPelaInterface(const rpt::PreviewRequest& request);

// ---- Fonts and captions ----

QFont arial(double pontos, bool negrito = false, bool italico = false);
QFont verdana(double pontos, bool negrito = false, bool italico = false);
// A caption with its font and alignment.
rpt::Label* rotulo(rpt::Band& band, const QString& nome, const QRectF& r, const QString& texto,
                   const QFont& fonte, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignTop);

// ---- The standard club header ----

// The club texts a header prints beside the crest, top to bottom, by column of tb_clube.
enum class CampoCabecalho { Uniao, Associacao, Distrito, Igreja, Regiao };
QList<CampoCabecalho> camposCabecalhoPadrao();   // all five
QList<CampoCabecalho> camposCabecalhoReduzido(); // Distrito, Igreja (unit member list)
QList<CampoCabecalho> camposCabecalhoSemIgreja();

struct CabecalhoClube {
    rpt::Picture* imgBrasao = nullptr;
    rpt::Label* titulo = nullptr;  // "Clube de Desbravadores"
    rpt::DataText* nome = nullptr; // Nome of DM.Clube
    QList<rpt::DataText*> linhas;  // the chosen fields, in order
    double altura = 0;             // height the header takes in its band
};

// Places the standard header in a band at `origem`: the crest box at the left (stretched), the
// texts beside it, bound to DM.Clube's current row. The crest is loaded by the band's handler
// with CarregaBrasaoClube.
CabecalhoClube MontaCabecalhoClube(rpt::Band& band,
                                   const QList<CampoCabecalho>& campos = camposCabecalhoPadrao(),
                                   const QPointF& origem = QPointF(0, 0),
                                   const QSizeF& brasao = QSizeF(130, 100));

// Ends the header's texts at `direita` (band units), so that they stay clear of what stands at
// the right of the band (the member's photo, a title).
void LimitaCabecalhoClube(const CabecalhoClube& cabecalho, double direita);

// The club's crest (BrasaoClube of DM.Clube's current row) into the picture. Bytes that are
// not a readable JPEG leave the picture as it was, without a message; no bytes or no club row
// clear it.
void CarregaBrasaoClube(rpt::Picture& imgBrasao);

// ---- Photos ----

// The file that shows the member of that key text ("007"): img/dbv/<key>.jpg, or the
// placeholder img/dbv/semfoto.jpg when the member has none.
QString CaminhoFotoDesbravador(const QString& chave);
// Photo N (1 to 3) of a calendar item: img/atv/ATV<key>_N.jpg, or the placeholder.
QString CaminhoFotoAtividade(const QString& chave, int n);

// A missing or unreadable file (the placeholder too) leaves the picture empty, without error.
void CarregaFotoDesbravador(rpt::Picture& imagem, const QString& chave);
void CarregaFotoDesbravador(ui::Picture& imagem, const QString& chave);
void CarregaFotosAtividade(rpt::Picture& foto1, rpt::Picture& foto2, rpt::Picture& foto3,
                           const QString& chave);

// ---- Footers ----

enum class VarianteRodape { A, B, C, D, E, F };

struct Rodape {
    rpt::Label* sistema = nullptr;       // "QVT - Veredalta", "QVT - Trilhamar"
    rpt::SystemData* geradoEm = nullptr; // the text followed by the date and time of the render
    rpt::Shape* linha = nullptr;         // the rule along the top (B, C dotted, F)
    double altura = 0;
};

struct OpcoesRodape {
    double topo = 0;                                        // inside the band
    QString textoD = QStringLiteral("Relatório gerado em"); // D: or "Gerado em "
    bool alinharDireita = false; // A: the performance report right-aligns its items
};

// Places a footer variant in a band (E places nothing). The date and time come from the
// report's clock when it renders.
Rodape MontaRodape(rpt::Band& band, VarianteRodape variante, const OpcoesRodape& opcoes = {});

// ---- Yes/no words ----

QString SimNao(bool valor);          // "Sim" / "Não" (member file)
QString SimNaoMaiusculo(bool valor); // "SIM" / "NÃO" (club sheet, asset list, visits)
