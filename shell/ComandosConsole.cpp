#include "shell/ComandosConsole.h"

#include <sqlite3.h>

namespace console {

namespace {

// Past blanks and comments from i.
int pulaEspacos(const QString& texto, int i)
{
    const int n = int(texto.size());
    while (i < n) {
        if (texto[i].isSpace()) {
            ++i;
        } else if (texto.mid(i, 2) == QLatin1String("--")) {
            while (i < n && texto[i] != u'\n')
                ++i;
        } else if (texto.mid(i, 2) == QLatin1String("/*")) {
            const int fim = int(texto.indexOf(QLatin1String("*/"), i + 2));
            i = fim < 0 ? n : fim + 2;
        } else {
            break;
        }
    }
    return i;
}

// A name from i, bare or quoted ("x", [x], `x`), in lower case; i is left past it.
QString nome(const QString& texto, int* i)
{
    const int n = int(texto.size());
    if (*i >= n)
        return QString();
    const QChar abre = texto[*i];
    const QChar fecha = abre == u'[' ? QChar(u']') : abre;
    if (abre == u'"' || abre == u'[' || abre == u'`') {
        const int fim = int(texto.indexOf(fecha, *i + 1));
        if (fim < 0) {
            *i = n;
            return QString();
        }
        const QString dentro = texto.mid(*i + 1, fim - *i - 1);
        *i = fim + 1;
        return dentro.toLower();
    }
    int j = *i;
    while (j < n && (texto[j].isLetterOrNumber() || texto[j] == u'_'))
        ++j;
    const QString palavra = texto.mid(*i, j - *i);
    *i = j;
    return palavra.toLower();
}

// PRAGMAs whose argument names what to read, not a value to set.
bool argumentoSoLe(const QString& pragma)
{
    static const QStringList leitura = {
        QStringLiteral("table_info"),       QStringLiteral("table_xinfo"),
        QStringLiteral("table_list"),       QStringLiteral("index_info"),
        QStringLiteral("index_xinfo"),      QStringLiteral("index_list"),
        QStringLiteral("foreign_key_list"), QStringLiteral("foreign_key_check"),
        QStringLiteral("integrity_check"),  QStringLiteral("quick_check")};
    return leitura.contains(pragma);
}

// PRAGMA [schema.]name, then nothing, "= value" or "(value)".
bool pragmaAltera(const QString& comando)
{
    int i = pulaEspacos(comando, 0);
    nome(comando, &i); // PRAGMA itself
    i = pulaEspacos(comando, i);
    QString pragma = nome(comando, &i);
    i = pulaEspacos(comando, i);
    if (i < comando.size() && comando[i] == u'.') {
        i = pulaEspacos(comando, i + 1);
        pragma = nome(comando, &i);
        i = pulaEspacos(comando, i);
    }
    if (i >= comando.size() || comando[i] == u';')
        return false; // asks for the setting
    if (comando[i] == u'(')
        return !argumentoSoLe(pragma);
    // "= value", and whatever else follows a name: the engine would refuse it, and there is no
    // need to find out what it would do.
    return true;
}

} // namespace

QString primeiraPalavra(const QString& comando)
{
    const int i = pulaEspacos(comando, 0);
    int j = i;
    while (j < comando.size() && (comando[j].isLetter() || comando[j] == u'_'))
        ++j;
    return comando.mid(i, j - i).toUpper();
}

QStringList comandos(const QString& texto)
{
    QStringList lista;
    QString atual;
    auto fecha = [&] {
        if (!primeiraPalavra(atual).isEmpty() || atual.trimmed().startsWith(u'('))
            lista << atual;
        atual.clear();
    };
    const QStringList pedacos = texto.split(u';');
    for (int i = 0; i < pedacos.size(); ++i) {
        atual += pedacos[i];
        if (i + 1 < pedacos.size()) {
            atual += u';';
            if (sqlite3_complete(atual.toUtf8().constData()))
                fecha();
        }
    }
    fecha();
    return lista;
}

bool controlaTransacao(const QString& comando)
{
    static const QStringList palavras = {QStringLiteral("BEGIN"),     QStringLiteral("COMMIT"),
                                         QStringLiteral("END"),       QStringLiteral("ROLLBACK"),
                                         QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE")};
    return palavras.contains(primeiraPalavra(comando));
}

bool mudaConexao(const QString& comando)
{
    const QString palavra = primeiraPalavra(comando);
    if (palavra == QLatin1String("ATTACH") || palavra == QLatin1String("DETACH"))
        return true;
    return palavra == QLatin1String("PRAGMA") && pragmaAltera(comando);
}

} // namespace console
