/*
 * Asks one question at a time in the question window. A stored callback marks a question as open,
 * and each way of ending it, by a button, by closing the window or by a new question, goes through
 * one function that uses the callback up.
 */
#include "questionprompt.h"

#include "diagnostics.h"
#include "windowmanager.h"

#include <QWindow>

QuestionPrompt::QuestionPrompt(WindowManager& windows, QObject* parent)
    : QObject(parent)
    , m_windows(windows) {}

void QuestionPrompt::ask(const QString& message, const QString& informative,
                         const QStringList& buttons, std::function<void(int)> answered) {
    // A question still open is answered as if closed before the new one takes its window.
    if (isAsking())
        finish(1000 + int(m_buttons.size()) - 1);
    m_message = message;
    m_informative = informative;
    m_buttons = buttons;
    m_answered = std::move(answered);
    emit questionChanged();

    m_windows.show(WindowKind::question);
    QWindow* window = m_windows.window(WindowKind::question);
    if (!window) {
        // With no window nobody could click, so the question is answered at once with the last
        // button: of three buttons, 1002.
        Diagnostics::log(QStringLiteral("question: no window to ask \"%1\"").arg(message));
        finish(1000 + int(buttons.size()) - 1);
        return;
    }
    if (!m_watching) {
        m_watching = true;
        connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
            if (!visible && isAsking())
                finish(1000 + int(m_buttons.size()) - 1);
        });
    }
}

void QuestionPrompt::answer(int index) {
    if (!isAsking())
        return;
    if (index < 0 || index >= m_buttons.size())
        index = int(m_buttons.size()) - 1;
    finish(1000 + index);
}

void QuestionPrompt::finish(int answer) {
    // The callback is taken out before the window hides: the hide reports back here, and would
    // otherwise answer a second time.
    auto answered = std::move(m_answered);
    m_answered = nullptr;
    if (QWindow* window = m_windows.window(WindowKind::question))
        window->hide();
    if (answered)
        answered(answer);
}
