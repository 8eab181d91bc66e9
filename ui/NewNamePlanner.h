#pragma once
// The new names of the selected files under the current rules, for the file list's
// "New name" column: a Preview composed off the window's thread a short pause after the last
// change, a newer request stopping an older one. The only part of the window that drives the
// run engine for this.
#include "run/RunController.h"
#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QTimer;
class RunController;

class NewNamePlanner : public QObject
{
    Q_OBJECT
public:
    // What a plan is made of, read when the pause is over: the choices with the selected
    // names in list order, and the list row of each.
    struct Input
    {
        bool ok = false;   // false: no new names (the rules are refused, nothing is selected)
        bool keep = false; // with ok false: no plan now (a run is on), the column stays
        QString refusal;   // why, when the rules are refused
        RunChoices choices;
        std::vector<int> rows;
        // With companions the plan names files in its own order, some not selected: the
        // row of each comes from its name.
        std::function<int(const QByteArray&)> rowOf;
    };

    explicit NewNamePlanner(std::function<Input()> input, QObject* parent = nullptr);
    ~NewNamePlanner() override;

    // Something a plan depends on has changed: a plan follows after the pause.
    void Request();
    // The plan at once (tests, and the window when it is shown).
    void PlanNow();
    bool Busy() const;
    // What holds the folder of the last plan that ended.
    Volume LastVolume() const { return volume_; }
    void SetPause(int ms);

signals:
    // A plan begins: rows outside it will be cleared at its end.
    void planStarted(int generation);
    // Outcomes of the plan `generation`, for the list rows `rows` (one each).
    void outcomes(int generation, const std::vector<int>& rows, const QList<FileOutcome>& outcomes);
    // The plan `generation` has ended. `settled`: every new name it gives is told (none when
    // the rules are refused: `refusal` says why); false when it was stopped or put off.
    void planFinished(int generation, bool settled, const QString& refusal);

private:
    void StartJob();

    std::function<Input()> input_;
    QTimer* pause_;
    QPointer<RunController> job_; // a session a plan: a newer one need not wait for the older
    int generation_ = 0;
    std::vector<int> rows_; // of the job under way
    std::function<int(const QByteArray&)> rowOf_;
    qsizetype delivered_ = 0;
    Volume volume_ = Volume::Other;
};
