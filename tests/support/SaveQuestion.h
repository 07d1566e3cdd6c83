#pragma once
// The record screens' save question ("Deseja salvar os dados digitados?"), asked and answered
// the same way by every screen test.
#include "platform/ui/Dialogs.h"

#include <QList>
#include <QVector>
#include <functional>

namespace testkit {

// True when the question is the save question: its text, caption, icon and Yes/No buttons.
bool isSaveQuestion(const ui::Question& question);

// Runs act (a click on "btSalvar", on the close picture) with the save question answered so,
// and the questions that follow it answered as then says; fails the test unless the save
// question came first and exactly 1 + then.size() questions were asked. Returns them all.
QVector<ui::Question> answerSaveQuestion(ui::Answer answer, const std::function<void()>& act,
                                         const QList<ui::Answer>& then = {});

} // namespace testkit
