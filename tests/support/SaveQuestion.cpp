/*
 * Recognizes the save question by text, caption, icon and buttons together. Runs an action with
 * that question and the ones after it answered from one script, then checks that the save question
 * came first and that the count matched.
 */
#include "support/SaveQuestion.h"

#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace testkit {

bool isSaveQuestion(const ui::Question& question)
{
    return question.text == QStringLiteral("Deseja salvar os dados digitados?") &&
           question.caption == QStringLiteral("Salvar Informações") && question.icon == ui::Icon::Question &&
           question.buttons == ui::Buttons::YesNo;
}

QVector<ui::Question> answerSaveQuestion(ui::Answer answer, const std::function<void()>& act,
                                         const QList<ui::Answer>& then)
{
    ScriptedDialogs script;
    script.answer(answer);
    for (ui::Answer next : then)
        script.answer(next);
    act();
    const QVector<ui::Question> asked = script.questions();
    // The count is checked as well as the first question, so a missing or extra later question
    // fails here.
    EXPECT_EQ(asked.size(), 1 + qsizetype(then.size()));
    if (asked.isEmpty())
        ADD_FAILURE() << "the save question was not asked";
    else
        EXPECT_TRUE(isSaveQuestion(asked.first())) << describe(asked.first()).toStdString();
    return asked;
}

} // namespace testkit
