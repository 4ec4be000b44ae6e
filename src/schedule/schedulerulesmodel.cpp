/*
 * Edits and display take separate paths. An edit copies the settings' list, changes the copy and
 * writes it back, leaving m_rules alone; the rows change only when the settings signal a new list
 * and follow() compares it with m_rules. follow() recognises rules appended at the end and rules
 * taken out, and falls back to a model reset for other changes to the sequence of ids. Rules are
 * matched by id throughout, and contents are compared afterwards.
 */
#include "schedulerulesmodel.h"

#include "appsettings.h"

namespace {
QString idText(const ScheduleRule& rule) {
    return rule.id.toString(QUuid::WithoutBraces);
}

// Clamps instead of wrapping: 1500 becomes 1439 and -5 becomes 0.
int minuteOfDay(int minutes) {
    return qBound(0, minutes, 24 * 60 - 1);
}

// Whether `after` is `before` with some rules taken out, the rest in order.
bool isRemovalFrom(const QList<ScheduleRule>& before, const QList<ScheduleRule>& after) {
    // j counts how much of `after` has been matched in order. From A, B, C to A, C it reaches 2, a
    // removal; to C, A only C is matched, so j stays at 1 and the answer is false.
    qsizetype j = 0;
    for (const ScheduleRule& rule : before) {
        if (j < after.size() && after[j].id == rule.id)
            ++j;
    }
    return j == after.size() && after.size() < before.size();
}
} // namespace

ScheduleRulesModel::ScheduleRulesModel(AppSettings& settings, QObject* parent)
    : QAbstractListModel(parent)
    , m_settings(settings)
    , m_rules(settings.scheduleRules()) {
    connect(&m_settings, &AppSettings::scheduleRulesChanged, this, &ScheduleRulesModel::follow);
}

int ScheduleRulesModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invisible root has children, so a valid parent reports none.
    return parent.isValid() ? 0 : count();
}

QVariant ScheduleRulesModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ScheduleRule& rule = m_rules[index.row()];
    switch (role) {
    case idRole:
        return idText(rule);
    case isEnabledRole:
        return rule.isEnabled;
    case weekdaysRole: {
        QVariantList days;
        for (qint64 day : rule.weekdays)
            days.append(int(day));
        return days;
    }
    case startMinutesRole:
        return int(rule.startMinutes);
    case endMinutesRole:
        return int(rule.endMinutes);
    default:
        return {};
    }
}

QHash<int, QByteArray> ScheduleRulesModel::roleNames() const {
    return {{idRole, "ruleId"},
            {isEnabledRole, "isEnabled"},
            {weekdaysRole, "weekdays"},
            {startMinutesRole, "startMinutes"},
            {endMinutesRole, "endMinutes"}};
}

void ScheduleRulesModel::add() {
    QList<ScheduleRule> rules = m_settings.scheduleRules();
    rules.append(ScheduleRule::make());
    m_settings.setScheduleRules(rules);
}

void ScheduleRulesModel::remove(const QString& id) {
    // Text that is not a UUID parses to the null id, which matches only a rule whose own id is
    // null.
    const QUuid uuid = QUuid::fromString(id);
    QList<ScheduleRule> rules = m_settings.scheduleRules();
    rules.removeIf([&](const ScheduleRule& rule) { return rule.id == uuid; });
    m_settings.setScheduleRules(rules);
}

// Applies `change` to each rule with this id in a copy of the list. An unknown id writes nothing,
// so a late call from a row already removed has no effect on the settings.
template <typename Change> void ScheduleRulesModel::edit(const QString& id, Change change) {
    const QUuid uuid = QUuid::fromString(id);
    QList<ScheduleRule> rules = m_settings.scheduleRules();
    bool found = false;
    for (ScheduleRule& rule : rules) {
        if (rule.id == uuid) {
            change(rule);
            found = true;
        }
    }
    if (found)
        m_settings.setScheduleRules(rules);
}

void ScheduleRulesModel::setEnabled(const QString& id, bool enabled) {
    edit(id, [enabled](ScheduleRule& rule) { rule.isEnabled = enabled; });
}

void ScheduleRulesModel::setStartMinutes(const QString& id, int minutes) {
    edit(id, [minutes](ScheduleRule& rule) { rule.startMinutes = minuteOfDay(minutes); });
}

void ScheduleRulesModel::setEndMinutes(const QString& id, int minutes) {
    edit(id, [minutes](ScheduleRule& rule) { rule.endMinutes = minuteOfDay(minutes); });
}

void ScheduleRulesModel::toggleWeekday(const QString& id, int weekday) {
    edit(id, [weekday](ScheduleRule& rule) {
        QList<qint64> days = rule.weekdays;
        if (rule.hasWeekday(weekday))
            days.removeAll(weekday);
        else
            days.append(weekday);
        rule.setWeekdays(std::move(days));
    });
}

void ScheduleRulesModel::follow(const QList<ScheduleRule>& rules) {
    const qsizetype before = m_rules.size();
    const auto sameIds = [](const ScheduleRule& a, const ScheduleRule& b) { return a.id == b.id; };
    // The size test has to come first: std::equal walks the whole of m_rules and would read past
    // the end of a shorter `rules`.
    if (rules.size() > before &&
        std::equal(m_rules.begin(), m_rules.end(), rules.begin(), sameIds)) {
        // Added at the end.
        beginInsertRows({}, int(before), int(rules.size() - 1));
        m_rules.append(rules.mid(before));
        endInsertRows();
    } else if (isRemovalFrom(m_rules, rules)) {
        // From the last row up, so that removing a row does not shift those still to be visited.
        // Each removal is announced on its own, since the missing rows need not be adjacent.
        for (qsizetype row = m_rules.size() - 1; row >= 0; --row) {
            if (std::any_of(rules.begin(), rules.end(),
                            [&](const ScheduleRule& r) { return r.id == m_rules[row].id; }))
                continue;
            beginRemoveRows({}, int(row), int(row));
            m_rules.removeAt(row);
            endRemoveRows();
        }
    } else if (rules.size() != before ||
               !std::equal(m_rules.begin(), m_rules.end(), rules.begin(), sameIds)) {
        // Reached when the ids were reordered or replaced, or when additions and removals came
        // together.
        beginResetModel();
        m_rules = rules;
        endResetModel();
    }
    // The rows that stayed: whatever of them changed.
    for (qsizetype row = 0; row < m_rules.size() && row < rules.size(); ++row) {
        if (!(m_rules[row] == rules[row])) {
            m_rules[row] = rules[row];
            emit dataChanged(index(int(row)), index(int(row)));
        }
    }
    // Compared with the size at entry, because m_rules has already been updated by now.
    if (m_rules.size() != before)
        emit countChanged();
}
