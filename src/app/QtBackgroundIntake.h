#pragma once
// A picture file taken in on a worker thread, so that the window answers while a large one is
// decoded. The outcome comes back on the window's thread; an intake that is cancelled (or replaced
// by a newer one) runs to its end unseen, and its outcome is dropped. While one runs, the program
// shows a busy cursor.

#include "app/QtPictureIntake.h"

#include <QObject>
#include <functional>
#include <string>

template <typename T> class QFutureWatcher;

class QtBackgroundIntake : public QObject {
    Q_OBJECT
public:
    explicit QtBackgroundIntake(QObject* parent = nullptr);
    ~QtBackgroundIntake() override;

    // Called on the window's thread with the outcome, or with the decoder's description of what
    // went wrong.
    std::function<void(const IntakeRequest& request, IntakeOutcome& outcome)> Taken;
    std::function<void(const IntakeRequest& request, const std::string& description)> Failed;

    // Starts taking the file of `request` in; one that runs already is abandoned first.
    void Start(IntakeRequest request);
    // Abandons the intake that runs; returns whether one ran.
    bool Cancel();
    bool Running() const { return watcher_ != nullptr; }
    // The request that runs; only while one does.
    const IntakeRequest& Request() const { return request_; }

signals:
    // The worker started or stopped (finished, failed or cancelled).
    void runningChanged(bool running);

private:
    struct Result;
    void Finish();
    void Stop();

    IntakeRequest request_;
    QFutureWatcher<Result>* watcher_ = nullptr;
};
