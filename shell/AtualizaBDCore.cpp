#include "shell/AtualizaBDCore.h"

#include "platform/db/Clock.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dates.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/TextCollation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <cerrno>
#include <memory>
#include <sqlite3.h>

namespace atualizabd {

namespace {

const QString kLinha = QString(54, u'=');
const QString kPrefixoCopia = QStringLiteral("dados_atualizacao_");
const QString kSufixoCopia = QStringLiteral(".tmp");

QString aspas(const QString& nome)
{
    QString s = nome;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

QString caminhoAbsoluto(const QString& caminho)
{
    return QDir::cleanPath(QFileInfo(caminho).absoluteFilePath());
}

// The column definitions of a CREATE TABLE text, split at the commas of its outer parentheses,
// comments left out.
QStringList definicoes(const QString& sql)
{
    QStringList partes;
    QString atual;
    int nivel = 0;
    bool dentro = false;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar fim = c == u'[' ? QChar(u']') : c;
            int j = sql.indexOf(fim, i + 1);
            if (j < 0)
                j = sql.size() - 1;
            if (dentro)
                atual += sql.mid(i, j - i + 1);
            i = j;
            continue;
        }
        if (c == u'-' && i + 1 < sql.size() && sql.at(i + 1) == u'-') {
            const int j = sql.indexOf(u'\n', i);
            i = j < 0 ? sql.size() : j;
            atual += u' ';
            continue;
        }
        if (c == u'/' && i + 1 < sql.size() && sql.at(i + 1) == u'*') {
            const int j = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = j < 0 ? sql.size() : j + 1;
            atual += u' ';
            continue;
        }
        if (c == u'(') {
            ++nivel;
            if (nivel == 1) {
                dentro = true;
                continue;
            }
        } else if (c == u')') {
            --nivel;
            if (nivel == 0) {
                partes << atual.trimmed();
                atual.clear();
                dentro = false;
                continue;
            }
        } else if (c == u',' && nivel == 1) {
            partes << atual.trimmed();
            atual.clear();
            continue;
        }
        if (dentro)
            atual += c;
    }
    return partes;
}

QString primeiroNome(const QString& definicao)
{
    if (definicao.isEmpty())
        return QString();
    const QChar c = definicao.at(0);
    if (c == u'"' || c == u'`' || c == u'[') {
        const QChar fim = c == u'[' ? QChar(u']') : c;
        const int j = definicao.indexOf(fim, 1);
        return definicao.mid(1, j < 0 ? -1 : j - 1);
    }
    int j = 0;
    while (j < definicao.size() && !definicao.at(j).isSpace())
        ++j;
    return definicao.left(j);
}

// One table of the current database and where its columns go in the new one.
struct Plano {
    QString origem;
    QString destino;
    QStringList colunasOrigem;
    QStringList colunasDestino;
    QVector<bool> data;        // per column: a date column, where the no-date is left out
    QVector<QVariant> seVazio; // per column: what an empty value becomes (null: stays empty)
};

// The columns of a table that may not be empty and have a whole-number default (the yes/no
// columns, an untouched box being no), by lower-case name, with that default.
QHash<QString, QVariant> padroesNaoVazios(db::Connection& conexao, const QString& tabela)
{
    db::Query info(conexao);
    info.setSql(QStringLiteral("SELECT name, \"notnull\", dflt_value FROM pragma_table_info(:Tabela)"));
    info.bindText(QStringLiteral(":Tabela"), tabela);
    info.open();
    QHash<QString, QVariant> padroes;
    for (const db::Row& r : info.rows()) {
        bool inteiro = false;
        const qint64 padrao = r.at(2).toString().trimmed().toLongLong(&inteiro);
        if (r.at(1).toLongLong() != 0 && inteiro)
            padroes.insert(r.at(0).toString().toLower(), QVariant(padrao));
    }
    return padroes;
}

// The system's text of a file error, after its cause in Portuguese when its code tells one.
QString porqueDoSistema(const errors::FileFailure& falha)
{
    const QString porque = errors::errorReason(falha.kind());
    if (porque.isEmpty())
        return falha.text;
    return QStringLiteral("%1.\nDetalhe técnico: %2").arg(porque, falha.text);
}

QString mensagemDe(const std::exception& erro)
{
    if (const auto* e = dynamic_cast<const ErroAtualizacao*>(&erro))
        return e->mensagem();
    if (const auto* e = dynamic_cast<const db::DatabaseError*>(&erro))
        return QStringLiteral("%1\nArquivo: %2")
            .arg(db::userMessage(*e), QDir::toNativeSeparators(e->path()));
    return QString::fromUtf8(erro.what());
}

// A fresh copy of the new file in the program folder, on the same disk as dados.mdb so that
// the final rename cannot half-happen. Removed on destruction unless kept.
class CopiaTemporaria {
  public:
    CopiaTemporaria(const QString& novo, const QString& pasta)
    {
        QFile fonte(novo);
        if (!fonte.open(QIODevice::ReadOnly)) {
            const errors::FileFailure falha = errors::fileFailure(fonte, errno);
            throw ErroAtualizacao(QStringLiteral("Não foi possível ler o novo banco de dados %1: %2")
                                      .arg(QDir::toNativeSeparators(novo), porqueDoSistema(falha)));
        }
        QTemporaryFile copia(QDir(pasta).filePath(kPrefixoCopia + QStringLiteral("XXXXXX") + kSufixoCopia));
        copia.setAutoRemove(false);
        if (!copia.open()) {
            const errors::FileFailure falha = errors::fileFailure(copia, errno);
            throw ErroAtualizacao(QStringLiteral("Não foi possível criar a cópia de trabalho na pasta %1: %2")
                                      .arg(QDir::toNativeSeparators(pasta), porqueDoSistema(falha)));
        }
        caminho_ = copia.fileName();
        // A copy that could not be made whole is not left behind (the destructor of a
        // constructor that throws does not run).
        // Past the process's file-size limit the system's own text may say nothing of it.
        qint64 escritos = 0;
        const auto erroGravacao = [&] {
            errors::FileFailure falha = errors::fileFailure(copia, errno);
            const qint64 limite = db::fileSizeLimit();
            if (limite > 0 && escritos > limite)
                falha = errors::FileFailure{QFileDevice::WriteError, EFBIG, db::fileSizeLimitText(limite)};
            return ErroAtualizacao(
                QStringLiteral("Erro ao gravar a cópia de trabalho: %1").arg(porqueDoSistema(falha)));
        };
        try {
            while (!fonte.atEnd()) {
                const QByteArray bloco = fonte.read(1 << 20);
                if (bloco.isEmpty() && fonte.error() != QFileDevice::NoError) {
                    const errors::FileFailure falha = errors::fileFailure(fonte, errno);
                    throw ErroAtualizacao(
                        QStringLiteral("Erro ao ler o novo banco de dados: %1").arg(porqueDoSistema(falha)));
                }
                escritos += bloco.size();
                if (copia.write(bloco) != bloco.size())
                    throw erroGravacao();
            }
            if (!copia.flush())
                throw erroGravacao();
        } catch (...) {
            copia.close();
            remover(caminho_);
            throw;
        }
        copia.close();
        QFile::setPermissions(caminho_,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    ~CopiaTemporaria()
    {
        if (!mantida_ && !caminho_.isEmpty())
            remover(caminho_);
    }
    CopiaTemporaria(const CopiaTemporaria&) = delete;
    CopiaTemporaria& operator=(const CopiaTemporaria&) = delete;

    QString caminho() const { return caminho_; }
    void manter() { mantida_ = true; }
    // Gives the copy another name in its folder (an older file of that name goes first).
    bool renomear(const QString& nome, const std::function<bool(const QString&, const QString&)>& renomear)
    {
        const QString destino = QFileInfo(caminho_).dir().filePath(nome);
        QFile::remove(destino);
        if (!renomear(caminho_, destino))
            return false;
        caminho_ = destino;
        return true;
    }

  private:
    // The copy and then its rollback journal, which a write cut short (a full disk, a size
    // limit) may leave beside it.
    static void remover(const QString& caminho)
    {
        QFile::remove(caminho);
        QFile::remove(caminho + QStringLiteral("-journal"));
    }

    QString caminho_;
    bool mantida_ = false;
};

QVector<Plano> planejar(db::Connection& velho, db::Connection& novo, const QStringList& listaBDVelho,
                        const QStringList& listaBDNovo)
{
    QVector<Plano> planos;
    for (const QString& tabela : listaBDVelho) {
        if (tabelasNaoCopiadas().contains(tabela, Qt::CaseSensitive))
            continue;
        int n = -1;
        for (int i = 0; i < listaBDNovo.size() && n < 0; ++i) {
            if (listaBDNovo.at(i).compare(tabela, Qt::CaseInsensitive) == 0)
                n = i;
        }
        if (n < 0)
            throw ErroAtualizacao(
                QStringLiteral("A tabela %1 do banco de dados atual não existe no novo banco de dados.")
                    .arg(tabela));
        Plano plano;
        plano.origem = tabela;
        plano.destino = listaBDNovo.at(n);
        const QStringList colunasNovas = novo.columnNames(plano.destino);
        const QStringList datas = colunasDeData(velho, tabela) + colunasDeData(novo, plano.destino);
        const QHash<QString, QVariant> padroes = padroesNaoVazios(novo, plano.destino);
        for (const QString& coluna : velho.columnNames(tabela)) {
            QString destino;
            for (const QString& nova : colunasNovas) {
                if (nova.compare(coluna, Qt::CaseInsensitive) == 0) {
                    destino = nova;
                    break;
                }
            }
            if (destino.isEmpty())
                throw ErroAtualizacao(
                    QStringLiteral("A coluna %1 da tabela %2 do banco de dados atual não existe "
                                   "no novo banco de dados.")
                        .arg(coluna, tabela));
            plano.colunasOrigem << coluna;
            plano.colunasDestino << destino;
            plano.data << datas.contains(coluna.toLower());
            plano.seVazio << padroes.value(destino.toLower());
        }
        planos << plano;
    }
    return planos;
}

// Rows copied between two calls of Opcoes::respirar.
constexpr int kLinhasPorFolego = 2000;

void copiar(db::Connection& velho, db::Connection& novo, const Plano& plano,
            const std::function<void()>& respirar)
{
    if (plano.colunasOrigem.isEmpty())
        return;
    db::Query origem(velho);
    QStringList colunas;
    for (const QString& c : plano.colunasOrigem)
        colunas << aspas(c);
    origem.setSql(
        QStringLiteral("SELECT %1 FROM %2").arg(colunas.join(QStringLiteral(", ")), aspas(plano.origem)));
    origem.open();

    QStringList destino, parametros;
    for (int j = 0; j < plano.colunasDestino.size(); ++j) {
        destino << aspas(plano.colunasDestino.at(j));
        parametros << QStringLiteral(":c%1").arg(j);
    }
    db::Query insere(novo);
    insere.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(aspas(plano.destino), destino.join(QStringLiteral(", ")),
                           parametros.join(QStringLiteral(", "))));
    int copiadas = 0;
    for (const db::Row& linha : origem.rows()) {
        if (respirar && ++copiadas % kLinhasPorFolego == 0)
            respirar();
        for (int j = 0; j < linha.size(); ++j) {
            const QVariant& valor = linha.at(j);
            if (plano.data.at(j) && valorDataNula(valor))
                insere.bindNull(parametros.at(j));
            else if (valor.isNull() && !plano.seVazio.at(j).isNull())
                insere.bindValue(parametros.at(j), plano.seVazio.at(j));
            else
                insere.bindValue(parametros.at(j), valor);
        }
        insere.execute();
    }
}

// What the stored text of a view may do while it is prepared in the new file: make that view in
// the file and write its row of the schema; read what it reads. Anything else is refused.
struct CriacaoDeConsulta {
    QString nome;
    bool outraCoisa = false;
};

int autorizarCriacao(void* dados, int acao, const char* arg1, const char*, const char* banco, const char*)
{
    auto* criacao = static_cast<CriacaoDeConsulta*>(dados);
    const bool principal = banco && qstrcmp(banco, "main") == 0;
    const bool esquema =
        arg1 && (qstricmp(arg1, "sqlite_master") == 0 || qstricmp(arg1, "sqlite_schema") == 0);
    switch (acao) {
    case SQLITE_CREATE_VIEW:
        if (principal && QString::fromUtf8(arg1).compare(criacao->nome, Qt::CaseInsensitive) == 0)
            return SQLITE_OK;
        break;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
        if (principal && esquema)
            return SQLITE_OK;
        break;
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    default:
        break;
    }
    criacao->outraCoisa = true;
    return SQLITE_DENY;
}

// Makes the view `nome` in the new file from its stored text, prepared as one statement: a text
// that carries more after it (another tool may have written a second statement there), or that
// does anything but make this view, is refused and nothing of it runs. Empty when it was made;
// otherwise why not.
QString criarConsulta(db::Connection& novo, const QString& nome, const QByteArray& texto)
{
    CriacaoDeConsulta criacao{nome};
    sqlite3* banco = novo.handle();
    sqlite3_set_authorizer(banco, autorizarCriacao, &criacao);
    const auto semAutorizador = qScopeGuard([banco] { sqlite3_set_authorizer(banco, nullptr, nullptr); });
    const char* resto = nullptr;
    db::Statement comando;
    const QString outraCoisa =
        QStringLiteral("o texto guardado dela não é apenas a criação da consulta %1").arg(nome);
    if (sqlite3_prepare_v2(banco, texto.constData(), int(texto.size()), &comando.handle, &resto) != SQLITE_OK)
        return criacao.outraCoisa ? outraCoisa : QString::fromUtf8(sqlite3_errmsg(banco));
    if (!comando.handle)
        return outraCoisa;
    // Only blanks, comments and semicolons may follow; what follows is prepared, never run.
    const char* fim = texto.constData() + texto.size();
    while (resto && resto < fim) {
        db::Statement seguinte;
        const char* depois = nullptr;
        if (sqlite3_prepare_v2(banco, resto, int(fim - resto), &seguinte.handle, &depois) != SQLITE_OK ||
            seguinte.handle || depois == resto)
            return QStringLiteral("o texto guardado dela traz outro comando depois da criação da consulta, "
                                  "que não foi executado");
        resto = depois;
    }
    if (sqlite3_step(comando.handle) != SQLITE_DONE)
        return QString::fromUtf8(sqlite3_errmsg(banco));
    return QString();
}

// The views of the current file (made in the SQL console), in the order they were made, so that
// one built on another comes after it. Each is made in the new file and read there once; one the
// new structure cannot hold (a column or table gone), or whose stored text is more than the
// making of that view, is taken out again and its name returned. A name the new file already has
// keeps the new file's own.
QStringList copiarConsultas(db::Connection& velho, db::Connection& novo,
                            const std::function<void(const QString&)>& registrar)
{
    db::Query consultas(velho);
    consultas.setSql(
        QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'view' ORDER BY rowid"));
    consultas.open();
    QStringList deixadas;
    for (const db::Row& r : consultas.rows()) {
        const QString nome = r.at(0).toString();
        db::Query existe(novo);
        existe.setSql(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE lower(name) = lower(:Nome)"));
        existe.bindText(QStringLiteral(":Nome"), nome);
        existe.open();
        if (existe.rows().at(0).at(0).toLongLong() > 0) {
            registrar(QStringLiteral("Consulta %1: mantida a do novo banco de dados.").arg(nome));
            continue;
        }
        // The stored text is already the engine's own dialect; it is not translated.
        const QByteArray criacao = r.at(1).toString().toUtf8();
        const QByteArray leitura = QStringLiteral("SELECT * FROM %1").arg(aspas(nome)).toUtf8();
        db::Transaction ponto(novo);
        db::Statement prova;
        QString porque = criarConsulta(novo, nome, criacao);
        if (porque.isEmpty()) {
            if (sqlite3_prepare_v2(novo.handle(), leitura.constData(), -1, &prova.handle, nullptr) ==
                SQLITE_OK) {
                ponto.commit();
                registrar(QStringLiteral("Consulta %1 copiada com sucesso!").arg(nome));
                continue;
            }
            porque = QString::fromUtf8(sqlite3_errmsg(novo.handle()));
        }
        deixadas << nome;
        registrar(QStringLiteral("A consulta %1 não pôde ser levada para o novo banco de dados: %2")
                      .arg(nome, porque));
    }
    return deixadas;
}

QString nomeLivre(const QDir& pasta, const QDateTime& momento)
{
    const QString base = QStringLiteral("dados_%1").arg(momento.toString(QStringLiteral("yyyyMMdd_HHmmss")));
    QString nome = base + QStringLiteral(".bck");
    for (int i = 2; pasta.exists(nome); ++i)
        nome = QStringLiteral("%1_%2.bck").arg(base).arg(i);
    return pasta.filePath(nome);
}

} // namespace

const QStringList& tabelasNaoCopiadas()
{
    static const QStringList lista = {
        QStringLiteral("tb_classe"),
        QStringLiteral("tb_especialidade"),
        QStringLiteral("tb_especialidade_area"),
        QStringLiteral("tb_funcao"),
        QStringLiteral("tb_graduacao"),
        QStringLiteral("tb_escolaridade"),
        QStringLiteral("tb_periodo"),
        QStringLiteral("tb_atividade_tipo"),
        QStringLiteral("tb_classe_tipo"),
        QStringLiteral("tb_emblema"),
        QStringLiteral("tb_emblema_tipo"),
        QStringLiteral("tb_livro"),
    };
    return lista;
}

ErroAtualizacao::ErroAtualizacao(const QString& mensagem)
    : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem)
{
}

bool mesmoArquivo(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return caminhoAbsoluto(a) == caminhoAbsoluto(b);
}

bool valorDataNula(const QVariant& valor)
{
    if (valor.typeId() != QMetaType::QString)
        return false;
    return db::dates::isNoDate(db::dates::fromStored(valor.toString()));
}

QStringList colunasDeData(db::Connection& conexao, const QString& tabela)
{
    db::Query info(conexao);
    info.setSql(QStringLiteral("SELECT name, type FROM pragma_table_info(:Tabela)"));
    info.bindText(QStringLiteral(":Tabela"), tabela);
    info.open();
    QHash<QString, QString> tipos;
    for (const db::Row& r : info.rows())
        tipos.insert(r.at(0).toString().toLower(), r.at(1).toString().trimmed().toUpper());

    db::Query criacao(conexao);
    criacao.setSql(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = :Tabela"));
    criacao.bindText(QStringLiteral(":Tabela"), tabela);
    criacao.open();
    QHash<QString, bool> comColacao;
    if (!criacao.isEmpty()) {
        for (const QString& d : definicoes(criacao.value(0).toString()))
            comColacao.insert(primeiroNome(d).toLower(),
                              d.contains(QLatin1String("COLLATE"), Qt::CaseInsensitive));
    }

    QStringList datas;
    for (auto it = tipos.cbegin(); it != tipos.cend(); ++it) {
        const QString& tipo = it.value();
        if (tipo.contains(QLatin1String("DATE")) || tipo.contains(QLatin1String("TIME")) ||
            (tipo == QLatin1String("TEXT") && !comColacao.value(it.key(), true)))
            datas << it.key();
    }
    return datas;
}

QString nomeCopiaConcluida()
{
    return QStringLiteral("dados_atualizado.tmp");
}

void removerRestos(const QString& pasta)
{
    const QDir dir(pasta);
    const QStringList copias =
        dir.entryList({kPrefixoCopia + u'*' + kSufixoCopia,
                       kPrefixoCopia + u'*' + kSufixoCopia + QStringLiteral("-journal")},
                      QDir::Files | QDir::Hidden);
    for (const QString& nome : copias)
        QFile::remove(dir.filePath(nome));
    if (QFileInfo::exists(dir.filePath(QStringLiteral("dados.mdb")))) {
        QFile::remove(dir.filePath(nomeCopiaConcluida()));
        QFile::remove(dir.filePath(nomeCopiaConcluida() + QStringLiteral("-journal")));
    }
}

Restauracao restauracaoPossivel(const QString& pasta)
{
    if (QFileInfo::exists(QDir(pasta).filePath(QStringLiteral("dados.mdb"))))
        return Restauracao::Nenhuma;
    return restauracaoDisponivel(pasta);
}

namespace {

// A copy the program itself left: a plain file, never a link planted under its name (renamed
// to dados.mdb, a link would make the club's file another one).
bool copiaDoPrograma(const QString& caminho)
{
    const QFileInfo info(caminho);
    return info.isFile() && !info.isSymLink();
}

} // namespace

Restauracao restauracaoDisponivel(const QString& pasta)
{
    const QDir dir(pasta);
    if (copiaDoPrograma(dir.filePath(nomeCopiaConcluida())))
        return Restauracao::CopiaConcluida;
    if (copiaDoPrograma(dir.filePath(QStringLiteral("dados.bck"))))
        return Restauracao::Backup;
    return Restauracao::Nenhuma;
}

QString destinoJournalOrfao(const QString& pasta)
{
    const QDir dir(pasta);
    if (QFileInfo::exists(dir.filePath(QStringLiteral("dados.mdb"))) ||
        !QFileInfo::exists(dir.filePath(QStringLiteral("dados.mdb-journal"))))
        return QString();
    return destinoJournalGuardado(pasta);
}

QString destinoJournalGuardado(const QString& pasta)
{
    const QDir dir(pasta);
    // Never again "-journal" at the end: the engine looks for that name only.
    const QString base =
        QStringLiteral("dados.mdb-journal_%1").arg(db::now().toString(QStringLiteral("yyyyMMdd_HHmmss")));
    QString nome = base;
    for (int i = 2; dir.exists(nome); ++i)
        nome = QStringLiteral("%1_%2").arg(base).arg(i);
    return dir.filePath(nome);
}

QString destinoDanificado(const QString& pasta)
{
    const QDir dir(pasta);
    const QString base =
        QStringLiteral("dados_danificado_%1").arg(db::now().toString(QStringLiteral("yyyyMMdd_HHmmss")));
    QString nome = base + QStringLiteral(".mdb");
    for (int i = 2; dir.exists(nome); ++i)
        nome = QStringLiteral("%1_%2.mdb").arg(base).arg(i);
    return dir.filePath(nome);
}

bool guardarDanificado(const QString& pasta, const QString& destino, errors::FileFailure* porque)
{
    const QString dadosMdb = QDir(pasta).filePath(QStringLiteral("dados.mdb"));
    const QString journal = dadosMdb + QStringLiteral("-journal");
    // The journal goes with its file, first, so that no moment leaves it beside another one.
    if (QFileInfo::exists(journal)) {
        QFile j(journal);
        if (!j.rename(destino + QStringLiteral("-journal"))) {
            if (porque)
                *porque = errors::fileFailure(j, errno);
            return false;
        }
    }
    QFile arquivo(dadosMdb);
    if (arquivo.rename(destino))
        return true;
    if (porque)
        *porque = errors::fileFailure(arquivo, errno);
    QFile::rename(destino + QStringLiteral("-journal"), journal);
    return false;
}

bool restaurar(const QString& pasta, Restauracao restauracao, const QString& journalComo,
               errors::FileFailure* porque)
{
    // Called right after the failing call, before anything else can change errno.
    const auto falhou = [porque](const QFile& arquivo) {
        const int codigo = errno;
        if (porque)
            *porque = errors::fileFailure(arquivo, codigo);
        return false;
    };
    const QDir dir(pasta);
    const QString dadosMdb = dir.filePath(QStringLiteral("dados.mdb"));
    if (restauracao == Restauracao::Nenhuma)
        return false;
    const QString journal = dadosMdb + QStringLiteral("-journal");
    if (QFileInfo::exists(journal)) {
        const QString destino = journalComo.isEmpty() ? destinoJournalOrfao(pasta) : journalComo;
        QFile j(journal);
        if (destino.isEmpty() || !j.rename(destino))
            return falhou(j);
    }
    switch (restauracao) {
    case Restauracao::CopiaConcluida: {
        QFile copia(dir.filePath(nomeCopiaConcluida()));
        return copia.rename(dadosMdb) || falhou(copia);
    }
    case Restauracao::Backup: {
        // The backup stays: it is copied under a working name and renamed in place.
        const QString nomeCopia = dir.filePath(kPrefixoCopia + QStringLiteral("restauracao") + kSufixoCopia);
        QFile::remove(nomeCopia);
        QFile backup(dir.filePath(QStringLiteral("dados.bck")));
        if (!backup.copy(nomeCopia)) {
            falhou(backup);
            QFile::remove(nomeCopia);
            return false;
        }
        // The backup's permissions (a folder shared by several logins keeps its group write),
        // writable by its owner: it is the club's file again.
        QFile copia(nomeCopia);
        if (copia.setPermissions(backup.permissions() | QFile::WriteOwner) && copia.rename(dadosMdb))
            return true;
        falhou(copia);
        QFile::remove(nomeCopia);
        return false;
    }
    case Restauracao::Nenhuma:
        break;
    }
    return false;
}

void registrarInicio(const std::function<void(const QString&)>& registrar)
{
    registrar(kLinha);
    registrar(QStringLiteral("          ATUALIZAÇÃO DO BANCO DE DADOS"));
    registrar(kLinha);
    registrar(QStringLiteral(" "));
    registrar(QStringLiteral("Iniciando processo de atualização..."));
}

namespace {

// What the copy step leaves for the swap: the finished copy, and the current file still held
// under the copy's lock, so that nothing can be written to it until it has become dados.bck.
struct CopiaPronta {
    std::unique_ptr<db::Connection> velho;
    std::unique_ptr<CopiaTemporaria> copia;
    QStringList consultasDeixadas;
};

using Registrar = std::function<void(const QString&)>;
using Renomear = std::function<bool(const QString&, const QString&)>;

// Step one: connects, lists and copies every club table into a temporary copy of the new file
// inside one transaction, reading the current file under one snapshot (refused while another
// program is writing it); the copy then takes its finished name. The current file stays held.
std::unique_ptr<CopiaPronta> copiarDados(const Arquivos& arquivos, const Registrar& registrar,
                                         const Opcoes& opcoes, const Renomear& renomear)
{
    if (arquivos.velho.isEmpty())
        throw ErroAtualizacao(QStringLiteral("Nenhum arquivo de banco de dados atual foi selecionado."));
    if (arquivos.novo.isEmpty())
        throw ErroAtualizacao(QStringLiteral("Nenhum novo arquivo de banco de dados foi selecionado."));
    if (mesmoArquivo(arquivos.velho, arquivos.novo))
        throw ErroAtualizacao(
            QStringLiteral("O banco de dados atual e o novo banco de dados são o mesmo arquivo "
                           "(%1). Selecione o arquivo vazio fornecido pelo desenvolvedor "
                           "como novo banco de dados.")
                .arg(QDir::toNativeSeparators(arquivos.velho)));

    registrar(QStringLiteral("Conectando databases..."));
    auto pronta = std::make_unique<CopiaPronta>();
    pronta->velho = std::make_unique<db::Connection>(arquivos.velho);
    db::Connection& ConexaoBDVelho = *pronta->velho;
    // Every table is read from one state of the file, and nobody writes it from here until the
    // swap is over: a save made elsewhere meanwhile would be left behind in the backup.
    if (!ConexaoBDVelho.beginSnapshot())
        throw ErroAtualizacao(
            QStringLiteral("O banco de dados atual (%1) está sendo alterado por outro programa "
                           "neste momento.\nFeche os outros programas que usam este arquivo e "
                           "tente novamente.")
                .arg(QDir::toNativeSeparators(arquivos.velho)));
    pronta->copia = std::make_unique<CopiaTemporaria>(arquivos.novo, arquivos.pasta);
    {
        db::Connection ConexaoBDNovo(pronta->copia->caminho());
        // A new file of an earlier release declares the text order under SQLite's own name.
        db::adoptTextCollation(ConexaoBDNovo);
        registrar(QStringLiteral("Conectado!"));

        registrar(QStringLiteral("Obtendo lista de tabelas..."));
        const QStringList listaBDVelho = ConexaoBDVelho.tableNames();
        const QStringList listaBDNovo = ConexaoBDNovo.tableNames();
        if (opcoes.listas)
            opcoes.listas(listaBDVelho, listaBDNovo);
        registrar(QStringLiteral("Lista concluída!"));
        registrar(QStringLiteral("Iniciando processo de cópia dos dados..."));

        // Every table and column is matched before the first row is written.
        const QVector<Plano> planos = planejar(ConexaoBDVelho, ConexaoBDNovo, listaBDVelho, listaBDNovo);
        db::Transaction transacao(ConexaoBDNovo);
        for (const Plano& plano : planos) {
            copiar(ConexaoBDVelho, ConexaoBDNovo, plano, opcoes.respirar);
            registrar(QStringLiteral("Tabela %1 atualizada com sucesso!").arg(plano.origem));
        }
        pronta->consultasDeixadas = copiarConsultas(ConexaoBDVelho, ConexaoBDNovo, registrar);
        transacao.commit();
        registrar(QStringLiteral("Dados transferidos com sucesso!"));
    } // the copy's connection is closed before the copy is renamed

    // Under its finished name the copy is known to hold every row, should the swap be
    // interrupted.
    if (!pronta->copia->renomear(nomeCopiaConcluida(), renomear))
        throw ErroAtualizacao(QStringLiteral("Não foi possível concluir a cópia de trabalho na pasta %1.")
                                  .arg(QDir::toNativeSeparators(arquivos.pasta)));
    return pronta;
}

// Step two: when dados.mdb is there, an existing dados.bck is kept under a time-stamped name
// and dados.mdb becomes dados.bck; the finished copy becomes dados.mdb. What was renamed is put
// back on a failure; `intactos` turns false when even that failed.
void trocarArquivos(CopiaPronta& pronta, const Arquivos& arquivos, const Registrar& registrar,
                    const Renomear& renomear, bool& intactos)
{
    const QDir pasta(arquivos.pasta);
    const QString dadosMdb = pasta.filePath(QStringLiteral("dados.mdb"));
    const QString dadosBck = pasta.filePath(QStringLiteral("dados.bck"));
    const QString journal = dadosMdb + QStringLiteral("-journal");

    registrar(QStringLiteral("  "));
    registrar(QStringLiteral("Renomeando arquivos..."));
    // A journal belongs to its file: the one of dados.mdb may not stay behind for the copy.
    if (QFileInfo::exists(dadosMdb) && QFileInfo(journal).size() > 0)
        throw ErroAtualizacao(
            QStringLiteral(
                "O banco de dados %1 tem uma gravação interrompida que ainda não foi desfeita (o arquivo "
                "dados.mdb-journal está na pasta).\nAbra o QVT uma vez, para que ela seja desfeita, e "
                "tente a atualização novamente.")
                .arg(QDir::toNativeSeparators(dadosMdb)));
    if (!QFileInfo::exists(dadosMdb) && QFileInfo::exists(journal)) {
        const QString guardado = destinoJournalOrfao(arquivos.pasta);
        if (guardado.isEmpty() || !renomear(journal, guardado))
            throw ErroAtualizacao(
                QStringLiteral("Não foi possível guardar o arquivo %1, deixado por um dados.mdb "
                               "que não está mais na pasta.")
                    .arg(QDir::toNativeSeparators(journal)));
        registrar(QStringLiteral(
                      "O arquivo dados.mdb-journal, deixado por um dados.mdb que não está mais na pasta, "
                      "foi guardado como %1.")
                      .arg(QFileInfo(guardado).fileName()));
    }

    QString backupAnterior; // where an existing dados.bck went
    bool atualMovido = false;
    // Puts back what was renamed; says so when even that failed.
    const auto desfazer = [&](const QString& mensagem) {
        QString aviso;
        if (atualMovido && !renomear(dadosBck, dadosMdb))
            aviso += QStringLiteral("\nATENÇÃO: o banco de dados atual ficou com o nome %1.")
                         .arg(QDir::toNativeSeparators(dadosBck));
        if (!backupAnterior.isEmpty() && !renomear(backupAnterior, dadosBck))
            aviso += QStringLiteral("\nATENÇÃO: o backup anterior ficou com o nome %1.")
                         .arg(QDir::toNativeSeparators(backupAnterior));
        intactos = aviso.isEmpty();
        return ErroAtualizacao(mensagem + aviso);
    };
    // dados.bck is replaced only by the dados.mdb that takes its name.
    if (QFileInfo::exists(dadosMdb) && QFileInfo::exists(dadosBck)) {
        backupAnterior = nomeLivre(pasta, db::now());
        if (!renomear(dadosBck, backupAnterior)) {
            backupAnterior.clear();
            throw ErroAtualizacao(QStringLiteral("Não foi possível guardar o backup anterior %1.")
                                      .arg(QDir::toNativeSeparators(dadosBck)));
        }
    }
    if (QFileInfo::exists(dadosMdb)) {
        if (!renomear(dadosMdb, dadosBck))
            throw desfazer(QStringLiteral("Não foi possível renomear %1 para dados.bck.")
                               .arg(QDir::toNativeSeparators(dadosMdb)));
        atualMovido = true;
    }
    if (!renomear(pronta.copia->caminho(), dadosMdb))
        throw desfazer(QStringLiteral("Não foi possível colocar o banco de dados atualizado em %1.")
                           .arg(QDir::toNativeSeparators(dadosMdb)));
    pronta.copia->manter();
    // Only now may the old file be written again: a program that still has it open finds it
    // moved, and the engine refuses its writes.
    pronta.velho.reset();
    if (!backupAnterior.isEmpty())
        registrar(
            QStringLiteral("Backup anterior mantido como %1.").arg(QFileInfo(backupAnterior).fileName()));
}

} // namespace

Resultado atualizar(const Arquivos& arquivos, const Opcoes& opcoes)
{
    const auto registrar = [&](const QString& linha) {
        if (opcoes.registrar)
            opcoes.registrar(linha);
    };
    const auto renomear = [&](const QString& de, const QString& para) {
        return opcoes.renomear ? opcoes.renomear(de, para) : QFile::rename(de, para);
    };

    bool intactos = true; // false only when a file could not be given its name back
    try {
        std::unique_ptr<CopiaPronta> pronta = copiarDados(arquivos, registrar, opcoes, renomear);
        // Another copy let in meanwhile could be using the files about to be swapped.
        if (opcoes.conferirTrava)
            if (const QString motivo = opcoes.conferirTrava(); !motivo.isEmpty())
                throw ErroAtualizacao(motivo);
        trocarArquivos(*pronta, arquivos, registrar, renomear, intactos);

        registrar(QStringLiteral("  "));
        registrar(QStringLiteral("  "));
        if (pronta->consultasDeixadas.isEmpty())
            registrar(QStringLiteral("ATUALIZAÇÃO COMPLETADA COM SUCESSO!"));
        else
            registrar(QStringLiteral("ATUALIZAÇÃO COMPLETADA, MAS CONSULTAS FICARAM APENAS NO BANCO DE DADOS "
                                     "ANTERIOR: %1")
                          .arg(pronta->consultasDeixadas.join(QStringLiteral(", "))));
        registrar(QStringLiteral("  "));
        registrar(QStringLiteral("  "));
        registrar(kLinha);
        return Resultado{pronta->consultasDeixadas};
    } catch (const std::exception& erro) {
        const QString mensagem = mensagemDe(erro);
        registrar(QStringLiteral("  "));
        registrar(QStringLiteral("ERRO: %1").arg(mensagem));
        registrar(intactos ? QStringLiteral("A ATUALIZAÇÃO NÃO FOI EFETUADA. Nenhum arquivo foi alterado.")
                           : QStringLiteral("A ATUALIZAÇÃO NÃO FOI EFETUADA."));
        throw ErroAtualizacao(mensagem);
    }
}

} // namespace atualizabd
