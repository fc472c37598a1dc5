#pragma once

#include "SweepsFile.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The sweeps of one mode the sweep window ran in this session, and the finished ones of
// earlier runs that a file keeps: the one owner of a mode's sweeps, the same for both.
// `changed` runs after every change. User-interface thread only: the workers hand their
// results over by queued calls.
template <class Mode>
class KeptSweepsOf {
public:
    using Record = SweepRecordOf<Mode>;
    using File = SweepsFileOf<Mode>;

    explicit KeptSweepsOf(std::function<void()> changed) : m_changed(std::move(changed)) {}

    // A sweep is about to run; its number for the calls below.
    std::size_t Begin(const typename Mode::Plan& plan, std::string csvHeader = {})
    {
        m_sweeps.push_back(Record{plan, std::move(csvHeader), {}, false});
        m_changed();
        return m_sweeps.size() - 1;
    }
    void Add(std::size_t sweep, const typename Mode::Result& crossing)
    {
        if (sweep >= m_sweeps.size())
            return;
        m_sweeps[sweep].crossings.push_back(crossing);
        m_changed();
    }
    void End(std::size_t sweep, bool finished)
    {
        if (sweep >= m_sweeps.size())
            return;
        m_sweeps[sweep].finished = finished;
        // Kept for the session: no more than the crossings themselves (the vector's growth
        // would hold up to as much again).
        m_sweeps[sweep].crossings.shrink_to_fit();
        if (finished && m_file)
            m_file->Append(m_sweeps[sweep]);
        m_changed();
    }
    const std::vector<Record>& Sweeps() const noexcept { return m_sweeps; }

    // Keeps the finished sweeps in `file` from now on: its sweeps become Earlier(), and
    // every sweep of this run that finishes is written to it as it ends. What the user
    // should hear of a file that could not be read is returned (empty when all is well).
    QString KeepIn(std::unique_ptr<File> file)
    {
        m_file = std::move(file);
        if (!m_file)
            return {};
        typename File::Loaded loaded = m_file->Load();
        m_earlier.insert(m_earlier.begin(), std::make_move_iterator(loaded.sweeps.begin()),
                         std::make_move_iterator(loaded.sweeps.end()));
        // Sweeps of this run that finished before the file was attached go into it too.
        for (const Record& sweep : m_sweeps)
            if (sweep.finished)
                m_file->Append(sweep);
        m_changed();
        return loaded.problem;
    }
    // Earlier runs' finished sweeps, in the order they finished; apart from Sweeps(), whose
    // positions the windows of this run hold.
    const std::vector<Record>& Earlier() const noexcept { return m_earlier; }
    // Forgets every kept sweep: the earlier runs' and, from the file, this run's finished
    // ones (which stay in Sweeps() for the windows that show them until the program ends).
    void Clear()
    {
        m_earlier.clear();
        m_earlier.shrink_to_fit();
        if (m_file)
            m_file->Clear();
        m_changed();
    }
    // Undoes a Clear: the earlier runs' sweeps it forgot come back, and the file keeps
    // them and this run's finished sweeps again.
    void PutBack(std::vector<Record> earlier)
    {
        m_earlier = std::move(earlier);
        if (m_file && m_file->Clear()) {
            for (const Record& sweep : m_earlier)
                m_file->Append(sweep);
            for (const Record& sweep : m_sweeps)
                if (sweep.finished)
                    m_file->Append(sweep);
        }
        m_changed();
    }

private:
    std::function<void()> m_changed;
    std::vector<Record> m_sweeps;
    std::vector<Record> m_earlier;
    std::unique_ptr<File> m_file; // null: sweeps kept for the session only
};
