#pragma once
// Answers the modal windows a command opens while a test runs it.
//
// A command that opens a dialog runs the dialog's own event loop
// (QDialog::exec()) and returns only once the dialog is closed. The watcher
// looks at the event loop every few milliseconds while the command runs and
// answers every modal window it finds with the first rule that takes it: the
// file dialog, then the question that dialog asks, then the next dialog, as
// many as the command opens. A window that is still open some time after its
// answer is answered again. A window no rule takes, or one that stays open
// for longer than the limit, fails the test with the window's class, name and
// title and is closed, so the command returns and the test ends.
//
//     ModalDialogWatcher watcher;
//     watcher.answer<QFileDialog>([](QFileDialog* d) {
//         // Typed into the name field: selectFile() leaves the field alone
//         // while it has the focus, which it may have by now.
//         d->findChild<QLineEdit*>("fileNameEdit")->setText("Halle");
//         QMetaObject::invokeMethod(d, "accept"); // a click on Save
//     });
//     watcher.answer<QMessageBox>(ModalDialogWatcher::Click(QMessageBox::Yes));
//     watcher.run([&] { form->SpBtn_DxfClick(); });
//     EXPECT_EQ(watcher.answered(), ...);
//
// An answer runs from the event loop after the look has ended, so an answer
// may itself open the next window (QFileDialog::accept() asking whether to
// replace a file) and the watcher answers that one too.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <utility>
#include <list>
#include <vector>

namespace brevanto::test {

class ModalDialogWatcher {
public:
    using Limit = std::chrono::milliseconds;

    // `limit`: how long any one window may stay open before the test fails.
    explicit ModalDialogWatcher(Limit limit = std::chrono::seconds(20)) : limit_(limit) {}
    ModalDialogWatcher(const ModalDialogWatcher&) = delete;
    ModalDialogWatcher& operator=(const ModalDialogWatcher&) = delete;

    // Answers modal windows of class W (and its subclasses) with `act`.
    // Rules are tried in the order they were given.
    template <class W>
    ModalDialogWatcher& answer(std::function<void(W*)> act)
    {
        rules_.push_back([act = std::move(act)](QWidget* w) {
            W* typed = qobject_cast<W*>(w);
            if (!typed) return false;
            act(typed);
            return true;
        });
        return *this;
    }

    // Answers a modal window that `takes` accepts with `act`.
    ModalDialogWatcher& answerIf(std::function<bool(QWidget*)> takes, std::function<void(QWidget*)> act)
    {
        rules_.push_back([takes = std::move(takes), act = std::move(act)](QWidget* w) {
            if (!takes(w)) return false;
            act(w);
            return true;
        });
        return *this;
    }

    // The answer that clicks `button` of a message box.
    static std::function<void(QMessageBox*)> Click(QMessageBox::StandardButton button)
    {
        return [button](QMessageBox* box) {
            if (QAbstractButton* b = box->button(button))
                b->click();
            else
                ADD_FAILURE() << "the box " << Describe(box).toStdString() << " has no button " << button;
        };
    }

    // Runs `command` and answers every modal window it opens until it returns.
    void run(const std::function<void()>& command)
    {
        QTimer look;
        look.setInterval(kLookInterval);
        QObject::connect(&look, &QTimer::timeout, [this] { lookAtTheModalWindow(); });
        look.start();
        command();
        look.stop();
        // A window the command left open (opened without waiting for it).
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->isModal() && find(w)) {
                ADD_FAILURE() << "the modal window " << Describe(w).toStdString()
                              << " is still open after the command returned";
                Close(w);
            }
        }
        seen_.clear();
    }

    // Every window answered, in order: "Class 'objectName' \"title\"", once
    // per answer (a window answered again appears again).
    const QStringList& answered() const { return answered_; }

    // Class, object name and title of a window, as failures name it.
    static QString Describe(const QWidget* w)
    {
        return QStringLiteral("%1 '%2' \"%3\"")
            .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), w->windowTitle());
    }

private:
    using Rule = std::function<bool(QWidget*)>;
    static constexpr int kLookInterval = 20;       // ms between looks
    static constexpr int kAnswerAgainAfter = 500;  // ms an answered window may take to close

    struct Seen {
        QPointer<QWidget> window;
        QElapsedTimer open;        // since the window was first seen
        QElapsedTimer sinceAnswer; // since its last answer ended; invalid before
        bool answering = false;    // an answer is queued or running
    };

    static void Close(QWidget* w)
    {
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    }

    Seen* find(const QWidget* w)
    {
        for (Seen& s : seen_)
            if (s.window == w)
                return &s;
        return nullptr;
    }

    void lookAtTheModalWindow()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // A window destroyed and another made at its address is a new one.
        std::erase_if(seen_, [](const Seen& s) { return s.window.isNull(); });
        Seen* s = find(modal);
        if (!s) {
            seen_.push_back(Seen{modal, {}, {}, false});
            s = &seen_.back();
            s->open.start();
        }
        if (s->open.elapsed() > limit_.count()) {
            ADD_FAILURE() << "the modal window " << Describe(modal).toStdString() << " was left open for "
                          << limit_.count() << " ms";
            std::erase_if(seen_, [modal](const Seen& e) { return e.window == modal; });
            Close(modal);
            return;
        }
        if (s->answering || (s->sinceAnswer.isValid() && s->sinceAnswer.elapsed() < kAnswerAgainAfter))
            return;
        s->answering = true;
        // Answer from the event loop, after this look has returned: the
        // answer may run a loop of its own (a question box), in which the
        // watcher must look again.
        QPointer<QWidget> target(modal);
        QMetaObject::invokeMethod(
            modal, [this, target] { answerNow(target); }, Qt::QueuedConnection);
    }

    void answerNow(const QPointer<QWidget>& target)
    {
        if (target && target->isVisible()) {
            answered_ << Describe(target);
            bool taken = false;
            for (const Rule& r : rules_)
                if ((taken = r(target)))
                    break;
            if (!taken) {
                answered_.removeLast();
                ADD_FAILURE() << "no answer for the modal window " << Describe(target).toStdString();
                Close(target);
            }
        }
        // The window has a while to close before it is answered again.
        if (Seen* s = find(target)) {
            s->answering = false;
            s->sinceAnswer.start();
        }
    }

    Limit limit_;
    std::vector<Rule> rules_;
    std::list<Seen> seen_;
    QStringList answered_;
};

} // namespace brevanto::test
