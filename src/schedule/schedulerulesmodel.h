#pragma once

#include "schedulerule.h"

#include <QAbstractListModel>

class AppSettings;

// The schedule's windows as a list for the Schedule tab. It shows the settings' list and every
// edit writes the whole list back through the settings, which store it and make the schedule
// look at it again; nothing is kept here that the settings do not hold.
class ScheduleRulesModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        idRole = Qt::UserRole + 1,
        isEnabledRole,
        weekdaysRole,
        startMinutesRole,
        endMinutesRole,
    };

    explicit ScheduleRulesModel(AppSettings& settings, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_rules.size()); }

    // A new window at the end: enabled, Monday to Friday, 09:00 to 17:00.
    Q_INVOKABLE void add();
    // Every window with this id.
    Q_INVOKABLE void remove(const QString& id);
    Q_INVOKABLE void setEnabled(const QString& id, bool enabled);
    // Minutes after midnight, 0 to 1439.
    Q_INVOKABLE void setStartMinutes(const QString& id, int minutes);
    Q_INVOKABLE void setEndMinutes(const QString& id, int minutes);
    // Adds the weekday (1 Sunday to 7 Saturday) when it is not in the window's days, else removes
    // it.
    Q_INVOKABLE void toggleWeekday(const QString& id, int weekday);

signals:
    void countChanged();

private:
    template <typename Change> void edit(const QString& id, Change change);
    // Takes the settings' new list, telling the views only what changed.
    void follow(const QList<ScheduleRule>& rules);

    AppSettings& m_settings;
    QList<ScheduleRule> m_rules;
};
