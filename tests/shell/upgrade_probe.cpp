// A second program on the same folder, for the start-up tests: it holds the folder's lock, or
// dies holding it, or dies in the middle of a write to dados.mdb, or runs the upgrade and is
// killed at a chosen point of it.
#include "platform/db/Connection.h"
#include "shell/AtualizaBDCore.h"
#include "shell/Programa.h"
#include "shell/TravaPasta.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

[[noreturn]] void morrer()
{
    std::fflush(stdout);
    std::raise(SIGKILL);
    std::abort();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString modo = args.at(1);
    const QString pasta = args.at(2);

    if (modo == QLatin1String("trava") || modo == QLatin1String("trava-e-morre")) {
        TravaPasta trava(pasta);
        if (trava.emUso())
            return 3;
        std::printf("travada\n");
        if (modo == QLatin1String("trava-e-morre"))
            morrer();
        std::fflush(stdout);
        std::string linha;
        std::getline(std::cin, linha); // held until the test lets go
        return 0;
    }

    if (modo == QLatin1String("escreve-e-morre")) {
        // A long write to dados.mdb, killed before its commit once the engine has begun to put
        // changed pages into the file: the rollback journal is left hot.
        db::Connection conexao(QDir(pasta).filePath(QStringLiteral("dados.mdb")));
        conexao.execute(QStringLiteral("PRAGMA cache_size = 2"));
        conexao.execute(QStringLiteral("BEGIN IMMEDIATE"));
        conexao.execute(QStringLiteral("UPDATE tb_desbravador SET Nome = 'Zed' || substr(Nome, 4), "
                                       "Endereco = 'Rua ' || idDesbravador"));
        morrer();
    }

    if (modo == QLatin1String("atualiza") && args.size() == 4) {
        // "renomeacao:N" dies before the N-th rename; "log:text" dies at the log line starting so.
        const QString ponto = args.at(3);
        const QDir dir(pasta);
        atualizabd::Opcoes opcoes;
        int renomeacoes = 0;
        opcoes.renomear = [&](const QString& de, const QString& para) {
            if (ponto == QStringLiteral("renomeacao:%1").arg(++renomeacoes))
                morrer();
            return QFile::rename(de, para);
        };
        opcoes.registrar = [&](const QString& linha) {
            if (ponto.startsWith(QLatin1String("log:")) && linha.startsWith(ponto.mid(4)))
                morrer();
        };
        PrepararProcesso();
        try {
            atualizabd::atualizar({dir.filePath(QStringLiteral("dados.mdb")),
                                   dir.filePath(QStringLiteral("dados_vazio.mdb")), pasta},
                                  opcoes);
        } catch (const atualizabd::ErroAtualizacao& erro) {
            std::printf("%s\n", qPrintable(erro.mensagem()));
            return 1;
        }
        return 0;
    }
    return 2;
}
