/*
 * Cuts console text at semicolons, joining pieces until sqlite3_complete says a statement has
 * ended; pulaEspacos skips blanks and comments so primeiraPalavra can decide which pieces to keep.
 */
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
            // An unclosed block comment runs to the end of the text.
            i = fim < 0 ? n : fim + 2;
        } else {
            break;
        }
    }
    return i;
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
        // A piece with no leading word is dropped unless, past its blanks, it opens with a
        // parenthesis.
        if (!primeiraPalavra(atual).isEmpty() || atual.trimmed().startsWith(u'('))
            lista << atual;
        atual.clear();
    };
    const QStringList pedacos = texto.split(u';');
    for (int i = 0; i < pedacos.size(); ++i) {
        atual += pedacos[i];
        if (i + 1 < pedacos.size()) {
            atual += u';';
            // A semicolon inside a string or comment leaves the statement open, so the next piece
            // joins it.
            if (sqlite3_complete(atual.toUtf8().constData()))
                fecha();
        }
    }
    // Text after the last semicolon is kept even when unfinished.
    fecha();
    return lista;
}

} // namespace console
