/*
 * Keeps finished design states in memory by position name and puts one back into the program's
 * state on demand. Keep stores a copy, Find returns it only while inputs and settings still match,
 * and TakeUpDesign merges it with the program's present values. The deque is ordered by the time
 * of keeping, with the oldest at the front, and holds at most one entry for each position.
 */
#include "app/KeptDesigns.h"

#include <algorithm>
#include <tuple>

namespace brevanto {

namespace {

// The settings a design run reads besides the inputs of the pages.
bool SameDesignSettings(const DesignState& a, const DesignState& b)
{
    // std::tie compares references, so no state is copied.
    return std::tie(a.CalcOption, a.ZusBetonEnab, a.QZP_ETA) == std::tie(b.CalcOption, b.ZusBetonEnab, b.QZP_ETA)
           && a.AllowedUtilisation == b.AllowedUtilisation;
}

// Callers name T themselves, so a field of another type in the list does not compile.
template <class T>
void CarryAll(DesignState& to, const DesignState& from, std::initializer_list<T DesignState::*> fields)
{
    for (T DesignState::*f : fields)
        to.*f = from.*f;
}

} // namespace

void KeptDesigns::Keep(const QString& position, const std::vector<QVariant>& inputs, const DesignState& state)
{
    // Removing the old entry first keeps positions unique and makes this one the newest. It also
    // frees its place: renewing a design in a full store goes from 64 to 63 and back, and no other
    // position loses its own.
    Forget(position);
    if (kept_.size() >= kMaxKept)
        kept_.pop_front();
    kept_.push_back({position, inputs, std::make_unique<DesignState>(state)});
}

const DesignState* KeptDesigns::Find(const QString& position, const std::vector<QVariant>& inputs,
                                     const DesignState& now) const
{
    for (const Kept& k : kept_)
        if (k.position == position)
            return k.inputs == inputs && SameDesignSettings(*k.state, now) ? k.state.get() : nullptr;
    return nullptr;
}

void KeptDesigns::Copy(const QString& from, const QString& to)
{
    const auto k = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& e) { return e.position == from; });
    if (k == kept_.end()) {
        // The target must not keep an older design of its own when the source has none.
        Forget(to);
        return;
    }
    // Copied out because Keep changes the deque and makes `k` invalid. With 64 designs kept and
    // `from` the oldest, adding a new `to` even drops `from` itself, yet its copy is still stored.
    const std::vector<QVariant> inputs = k->inputs;
    const DesignState state = *k->state;
    Keep(to, inputs, state);
}

void KeptDesigns::Forget(const QString& position)
{
    std::erase_if(kept_, [&](const Kept& k) { return k.position == position; });
}

void TakeUpDesign(DesignState& now, const DesignState& kept)
{
    // Starts from the kept design and then overwrites the program's own fields from `now`. A field
    // not named below therefore comes from the kept run, so a new field of DesignState that
    // belongs to the program has to be added here.
    DesignState d = kept;
    // The program's handles, settings and the texts of the interface
    // language as they are now.
    d.BibDllHandle = now.BibDllHandle;
    d.Bib3DDllHandle = now.Bib3DDllHandle;
    CarryAll<int32_t>(d, now,
                      {&DesignState::Language, &DesignState::SkinN, &DesignState::HintEnab,
                       &DesignState::ZusBetonEnab, &DesignState::Firma_Nom,
                       &DesignState::CalcOption, &DesignState::QZP_ETA, &DesignState::CurrentViewMode,
                       &DesignState::ReportKind, &DesignState::DrawManualZoom,
                       &DesignState::SilentCommit, &DesignState::SceneMouseX, &DesignState::SceneMouseY});
    CarryAll<float>(d, now,
                    {&DesignState::PaintClientWidth, &DesignState::ResizeClientWidth, &DesignState::UserZoom,
                     &DesignState::AllowedUtilisation, &DesignState::SceneScale});
    // The texts go with Language, carried above: a design kept under language 0 and taken up under
    // 1 shows the texts of 1. Carrying only one of the two would leave the state with mixed
    // languages.
    CarryAll<QString>(
        d, now,
        {&DesignState::Skin, &DesignState::Dxf_Pfad, &DesignState::Pdf_Pfad, &DesignState::Prj_Pfad,
         &DesignState::Update_Pfad, &DesignState::LeztePrj_Pfad, &DesignState::DefaultProjectName,
         &DesignState::ProgramTitleText, &DesignState::FileCaptionText, &DesignState::CaptionBase,
         &DesignState::DxfProgramFolder, &DesignState::DxfFileName, &DesignState::TitleFrontView,
         &DesignState::TitlePlanView, &DesignState::TitleSectionView, &DesignState::NoProfileDesignedText,
         &DesignState::MsgNoBoltForLoadDistance,
         &DesignState::MsgLoadsOutsideRail, &DesignState::MsgEdgeReinforcementNeedsEdge,
         &DesignState::MsgSaveProject, &DesignState::MsgProjectFileMissing, &DesignState::MsgAnchorSpacingTooSmall,
         &DesignState::MsgAnchorSpacingTooLarge, &DesignState::MsgNoBoltForSpacing, &DesignState::MsgMemberTooThin,
         &DesignState::MsgSlidingRangeTooLarge, &DesignState::MsgTensionReinforcementLegTooLong,
         &DesignState::MsgShearReinforcementLegTooLong, &DesignState::MsgLoadsOutsideChannel,
         &DesignState::MsgBoltPositionWrong, &DesignState::MsgBracketBeyondMemberLeft,
         &DesignState::MsgBracketBeyondMemberRight, &DesignState::MaterialSuffixText,
         &DesignState::MsgInvalidNumber, &DesignState::MsgWholeNumbersOnly, &DesignState::MsgChannelTooShort,
         &DesignState::MsgAnchorCountInvalid, &DesignState::MsgLoadsBeyondEndDistances});
    d.MsgInvalidState = now.MsgInvalidState;
    // The 3D scene: its objects are the viewer's, as they stand.
    d.ModelResourceNames = now.ModelResourceNames;
    d.Scene3DObjects = now.Scene3DObjects;
    d.PickedObject = now.PickedObject;
    // Assigned only at the end, since `now` is read until here; moving spares a second copy of a
    // large state.
    now = std::move(d);
}

} // namespace brevanto
