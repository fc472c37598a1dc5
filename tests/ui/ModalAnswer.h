#pragma once

// Answering modal boxes from a test. A modal box runs its own event loop inside the call
// that opened it, so the test arms an answer first: a timer that waits for the box and
// then acts on it, inside that loop. The answer is disarmed when the returned object goes
// out of scope, so an unanswered one never reaches a later test's boxes.

#include "platform/ui/TestProbe.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace test {

class ModalAnswer {
public:
    template <class Box>
    static std::unique_ptr<ModalAnswer> For(std::function<void(Box*)> answer,
                                            std::function<bool(Box*)> matches = {})
    {
        auto armed = std::unique_ptr<ModalAnswer>(new ModalAnswer);
        ModalAnswer* self = armed.get();
        QObject::connect(&self->m_timer, &QTimer::timeout, &self->m_timer, [self, answer, matches] {
            auto* box = qobject_cast<Box*>(probe::ActiveModal());
            if (!box || !box->isVisible() || (matches && !matches(box)))
                return;
            self->m_timer.stop();
            self->m_answered = true;
            answer(box);
        });
        self->m_timer.start(10);
        return armed;
    }

    bool Answered() const noexcept { return m_answered; }

private:
    ModalAnswer() = default;
    QTimer m_timer;
    bool m_answered = false;
};

} // namespace test
