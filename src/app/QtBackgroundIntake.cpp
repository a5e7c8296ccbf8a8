/*
 * Runs TakeRequestedFile on a pool thread and reports back through a QFutureWatcher living on the
 * window's thread. A non-null watcher_ is the whole running state: Start sets it, Stop clears it,
 * and both Cancel and Finish end through Stop. The busy cursor is pushed once when work begins and
 * popped once when it ends.
 */
#include "app/QtBackgroundIntake.h"

#include <QApplication>
#include <QFutureWatcher>
#include <QtConcurrent>
#include <exception>

struct QtBackgroundIntake::Result {
    std::optional<IntakeOutcome> outcome;
    std::string failure;
};

QtBackgroundIntake::QtBackgroundIntake(QObject* parent) : QObject(parent) {}

// Ends like Cancel but without runningChanged, so no slot is called while the object goes.
QtBackgroundIntake::~QtBackgroundIntake() {
    if (Running()) {
        Stop();
        QApplication::restoreOverrideCursor();
    }
}

void QtBackgroundIntake::Start(IntakeRequest request) {
    const bool wasRunning = Running();
    Stop();
    request_ = std::move(request);
    watcher_ = new QFutureWatcher<Result>(this);
    connect(watcher_, &QFutureWatcherBase::finished, this, &QtBackgroundIntake::Finish);
    // The worker gets its own copy of the request: the window may start another meanwhile.
    watcher_->setFuture(QtConcurrent::run([request = request_]() -> Result {
        try {
            return {TakeRequestedFile(request), {}};
        } catch (const std::exception& error) {
            return {std::nullopt, error.what()};
        }
    }));
    // When one intake replaces another, the cursor is already pushed and the start announced;
    // repeating either would unbalance the cursor stack.
    if (!wasRunning) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        emit runningChanged(true);
    }
}

bool QtBackgroundIntake::Cancel() {
    if (!Running()) {
        return false;
    }
    Stop();
    QApplication::restoreOverrideCursor();
    emit runningChanged(false);
    return true;
}

void QtBackgroundIntake::Stop() {
    if (watcher_ == nullptr) {
        return;
    }
    // The worker cannot be interrupted inside the decoder; it ends on its own and nobody listens.
    watcher_->disconnect(this);
    watcher_->deleteLater();
    watcher_ = nullptr;
}

void QtBackgroundIntake::Finish() {
    Result result = watcher_->future().takeResult();
    // Copied before Cancel, since a slot on runningChanged may call Start, which overwrites
    // request_.
    const IntakeRequest request = request_;
    Cancel();
    if (result.outcome) {
        if (Taken) {
            Taken(request, *result.outcome);
        }
    } else if (Failed) {
        Failed(request, result.failure);
    }
}
