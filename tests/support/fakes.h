#pragma once

#include "batterymonitor.h"
#include "clock.h"
#include "fullscreenwatch.h"
#include "idletimesource.h"
#include "mousejiggler.h"
#include "notificationservice.h"
#include "permissionsservice.h"
#include "playbackwatch.h"
#include "powerassertionservice.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <deque>
#include <utility>

// Test doubles for the platform interfaces. Each records what it was asked and answers what
// the test set.

class FakeClock final : public Clock {
public:
    // A Wednesday, so that nothing depends on the real date.
    mutable double t = 1'767'225'600.0;
    // Time awake; it never goes back.
    mutable double mono = 1000.0;
    // Time that passes between two readings, as on a real clock.
    double perReading = 0.0;
    double now() const override {
        t += perReading;
        return t;
    }
    double monotonic() const override {
        mono += perReading;
        return mono;
    }
    // Time passes; a negative step is the wall clock set back, which the monotonic clock
    // never follows.
    void advance(double seconds) {
        t += seconds;
        mono += std::max(seconds, 0.0);
    }
    // The computer sleeps: only the wall clock moves.
    void sleep(double seconds) { t += seconds; }
};

// Answers creations at once, or, with `deferCreates`, keeps them until answerCreates(), as a
// slow desktop service would.
class FakePowerPlatform final : public PowerAssertionPlatform {
public:
    struct Call {
        QString op; // "create", "release", "activity"
        QString type;
        quint32 id;
        QString name;
        bool operator==(const Call&) const = default;
    };
    QList<Call> calls; // creations appear when answered
    QList<quint32> held;
    int failCreates = 0; // this many creates fail
    quint32 nextId = 100;
    quint32 activityId = 0;
    bool deferCreates = false;
    int requests = 0;

    void createAssertion(const QString& type, int level, const QString& name,
                         Created done) override {
        ++requests;
        if (deferCreates) {
            m_unanswered.append({type, level, name, std::move(done)});
            return;
        }
        answer(type, level, name, done);
    }
    int releaseAssertion(quint32 id) override {
        held.removeOne(id);
        calls.append({"release", heldTypes.value(id), id, {}});
        return 0;
    }
    int declareUserActivity(const QString& name, int type, quint32& id) override {
        calls.append({"activity", QString::number(type), id, name});
        if (id == 0)
            id = 900 + ++activityId;
        return 0;
    }
    // Answers every creation asked for so far, oldest first.
    void answerCreates() {
        const auto waiting = std::exchange(m_unanswered, {});
        for (const Unanswered& u : waiting)
            answer(u.type, u.level, u.name, u.done);
    }
    QStringList unansweredTypeNames() const {
        QStringList names;
        for (const Unanswered& u : m_unanswered)
            names << u.type;
        return names;
    }
    QStringList heldTypeNames() const {
        QStringList names;
        for (quint32 id : held)
            names << heldTypes.value(id);
        return names;
    }
    int count(const QString& op) const {
        return int(
            std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.op == op; }));
    }

private:
    struct Unanswered {
        QString type;
        int level;
        QString name;
        Created done;
    };

    void answer(const QString& type, int level, const QString& name, const Created& done) {
        if (level != 255) {
            done(-2, 0);
            return;
        }
        if (failCreates > 0) {
            --failCreates;
            calls.append({"create", type, 0, name});
            done(-1, 0);
            return;
        }
        const quint32 id = nextId++;
        held.append(id);
        heldTypes[id] = type;
        calls.append({"create", type, id, name});
        done(0, id);
    }

    QHash<quint32, QString> heldTypes;
    QList<Unanswered> m_unanswered;
};

class FakePointer final : public PointerPlatform {
public:
    QList<QRectF> displays{QRectF(0, 0, 1920, 1080)};
    std::optional<QPointF> location = QPointF(500, 500);
    bool sourceAvailable = true;
    bool postsTakeEffect = true;
    QList<QPointF> posts;

    bool openEventSource() override { return sourceAvailable; }
    std::optional<QPointF> pointerLocation() override { return location; }
    bool liesOnDisplay(QPointF p) override {
        for (const QRectF& r : displays) {
            if (p.x() >= r.left() && p.y() >= r.top() && p.x() < r.right() && p.y() < r.bottom())
                return true;
        }
        return false;
    }
    bool postMouseMoved(QPointF p) override {
        posts.append(p);
        if (postsTakeEffect)
            location = p;
        return true;
    }
};

class FakeIdle final : public IdleTimeSource {
public:
    std::optional<double> idle = 0.0; // none: nothing can tell
    int queries = 0;
    // With `raisesAlarms`, the alarm the engine set; the test raises it with raise().
    bool raisesAlarms = false;
    std::optional<double> alarmThreshold;
    std::function<void()> alarm;
    std::optional<double> secondsSinceLastInput() override {
        ++queries;
        return idle;
    }
    bool setIdleAlarm(std::optional<double> threshold, std::function<void()> changed) override {
        if (!raisesAlarms)
            return false;
        alarmThreshold = threshold;
        alarm = threshold ? std::move(changed) : nullptr;
        return true;
    }
    void raise() {
        // A copy: the engine sets its alarm again from inside.
        if (auto changed = alarm)
            changed();
    }
};

class FakePowerSource final : public PowerSourcePlatform {
public:
    std::optional<PowerSourceSnapshot> current = PowerSourceSnapshot{};
    std::function<void()> changed;
    bool canWatch = true;

    std::optional<PowerSourceSnapshot> snapshot() override { return current; }
    bool watch(std::function<void()> callback) override {
        changed = std::move(callback);
        return canWatch;
    }
    // A laptop battery at `percent`, on battery power or on mains.
    void setBattery(std::optional<int> percent, bool onBattery) {
        QVariantMap battery{{BatteryMonitor::typeKey, BatteryMonitor::internalBatteryType}};
        if (percent) {
            battery[BatteryMonitor::currentCapacityKey] = *percent;
            battery[BatteryMonitor::maxCapacityKey] = 100;
        }
        current = PowerSourceSnapshot{onBattery ? std::optional(BatteryMonitor::batteryPowerValue)
                                                : std::optional(QStringLiteral("AC Power")),
                                      {battery}};
    }
};

class FakeInputAccess final : public InputAccessPlatform {
public:
    bool preflight = false;
    bool trusted = false;
    int requests = 0;
    int settingsOpened = 0;
    int launches = 0;
    int quits = 0;

    bool preflightPostEventAccess() override { return preflight; }
    bool isTrusted() override { return trusted; }
    void requestPostEventAccess() override { ++requests; }
    void openAccessSettings() override { ++settingsOpened; }
    void launchNewInstance(std::function<void()> done) override {
        ++launches;
        done();
    }
    void quit() override { ++quits; }
    QString executablePath() override { return QStringLiteral("/usr/bin/tovani"); }
};

// Answers at once from `answers` (Cancel when empty), or, with `holdAnswers`, keeps the
// question open until the test calls answer().
class FakePrompt final : public ConfirmationPrompt {
public:
    std::deque<int> answers; // 1000, 1001, 1002
    bool holdAnswers = false;
    int shown = 0;
    QString lastMessage;
    QStringList lastButtons;
    std::function<void(int)> open; // the question being held

    void ask(const QString& message, const QString&, const QStringList& buttons,
             std::function<void(int)> answered) override {
        ++shown;
        lastMessage = message;
        lastButtons = buttons;
        if (holdAnswers) {
            open = std::move(answered);
            return;
        }
        answered(nextAnswer());
    }
    // Answers the held question with the next of `answers`.
    void answer() {
        auto answered = std::exchange(open, nullptr);
        if (answered)
            answered(nextAnswer());
    }

private:
    int nextAnswer() {
        if (answers.empty())
            return 1002;
        const int next = answers.front();
        answers.pop_front();
        return next;
    }
};

class FakeNotifications final : public NotificationPlatform {
public:
    struct Posted {
        QString title;
        QString body;
        bool operator==(const Posted&) const = default;
    };
    QList<Posted> posted;
    std::optional<bool> authorization = true;
    std::function<void(bool)> pendingAuthorization;

    void post(const QString& title, const QString& body) override { posted.append({title, body}); }
    void requestAuthorization(std::function<void(bool)> done) override {
        if (authorization)
            done(*authorization);
        else
            pendingAuthorization = std::move(done);
    }
};

// What plays, told by hand.
class FakePlayback final : public PlaybackWatch {
public:
    QList<Playback> now;
    QList<Playback> playing() const override { return now; }
    void set(const QList<Playback>& playbacks) {
        now = playbacks;
        emit changed();
    }
};

// The active window's state, told by hand.
class FakeFullScreen final : public FullScreenWatch {
public:
    bool can = true;
    bool is = false;
    bool available() const override { return can; }
    bool fullScreen() const override { return is; }
    void set(bool value) {
        is = value;
        emit fullScreenChanged(value);
    }
    void setAvailable(bool value) {
        can = value;
        emit availableChanged(value);
    }
};
