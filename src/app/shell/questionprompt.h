#pragma once

#include "permissionsservice.h"

#include <QObject>
#include <QStringList>
#include <functional>

class WindowManager;

// A question the program asks in a window of its own (the pointer-access confirmation): the
// texts and buttons for the window module, and the answer back to whoever asked. Answers are
// 1000 + the index of the button; closing the window answers with the last button.
class QuestionPrompt : public QObject, public ConfirmationPrompt {
    Q_OBJECT
    Q_PROPERTY(QString message READ message NOTIFY questionChanged)
    Q_PROPERTY(QString informative READ informative NOTIFY questionChanged)
    Q_PROPERTY(QStringList buttons READ buttons NOTIFY questionChanged)

public:
    explicit QuestionPrompt(WindowManager& windows, QObject* parent = nullptr);

    // Shows the question; `answered` runs once, later, with the answer.
    void ask(const QString& message, const QString& informative, const QStringList& buttons,
             std::function<void(int)> answered) override;

    QString message() const { return m_message; }
    QString informative() const { return m_informative; }
    QStringList buttons() const { return m_buttons; }
    bool isAsking() const { return bool(m_answered); }

    // The button clicked, by its index; closes the window.
    Q_INVOKABLE void answer(int index);

signals:
    void questionChanged();

private:
    void finish(int answer);

    WindowManager& m_windows;
    QString m_message;
    QString m_informative;
    QStringList m_buttons;
    std::function<void(int)> m_answered;
    bool m_watching = false;
};
