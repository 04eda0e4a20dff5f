#pragma once
// The confirmed design of each position, kept in memory while the program
// runs, so that a position chosen again, or opened again from its file,
// shows and prints the design its last run made (the profile that run
// chose, its results) as long as nothing that run read has changed. The
// project file has no place for results: nothing here is written to it.
//
// A design is the state of one run over the inputs the pages showed: it is
// taken up only by a position of the same name whose rows in its project
// file are the same values as when the run was confirmed (every change on
// the pages is written there at once), and whose program settings that enter the design (the
// calculation option, the concrete list, the allowed utilisation, the notes
// of the assessment values) are the same. Everything else in the state that
// is the program's rather than the position's (settings, texts of the
// interface language, window, drawing and 3D view state) stays as it is
// when a design is taken up.

#include "design/DesignState.h"

#include <QString>
#include <QVariant>

#include <deque>
#include <memory>
#include <vector>

namespace brevanto {

class KeptDesigns {
public:
    // Designs kept at most: a state is large, and the oldest goes first.
    static constexpr std::size_t kMaxKept = 64;

    // Keeps `state` as the design of `position` over `inputs`, in place of
    // the one it had.
    void Keep(const QString& position, const std::vector<QVariant>& inputs, const DesignState& state);
    // The design of `position` made over `inputs` under the settings of
    // `now`; null when there is none.
    const DesignState* Find(const QString& position, const std::vector<QVariant>& inputs,
                            const DesignState& now) const;
    // A new position made as a copy of `from` starts with its design (or
    // with none, as `from`).
    void Copy(const QString& from, const QString& to);
    void Forget(const QString& position);
    std::size_t size() const { return kept_.size(); }

private:
    struct Kept {
        QString position;
        std::vector<QVariant> inputs;
        std::unique_ptr<DesignState> state;
    };
    std::deque<Kept> kept_;
};

// `now` becomes the kept design `kept`, keeping its own program values (see
// above): after this it holds the position's design as its run left it.
void TakeUpDesign(DesignState& now, const DesignState& kept);

} // namespace brevanto
