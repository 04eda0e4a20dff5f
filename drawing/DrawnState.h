#pragma once
// What a picture reads of the design state: the fields its views, the
// derive step's label rounds, the pointer's label tables and the click's
// pick read, by the state's names and types, filled once from the state the
// derive step brought up to date and cut to what the picture draws. A view
// reads nothing else, and the compiler says so; two pictures drawn from
// equal records are equal.

#include "design/DesignState.h"

namespace brevanto {

#define BREVANTO_DRAWN_FIELDS(X) \
    X(Abstand) X(Anbauteildicke) X(AnchorSpacing) X(AnchorTable) X(AnchorType) X(AnzAnker) X(AnzahlAnker) \
    X(AnzahlLast) X(BarClearance) X(BemesEnable) X(BetonDeckung) X(BetonDicke) X(BoltLength) X(BoltNutTable) \
    X(Bugelform) X(ChannelHeight) X(ChannelLength) X(CurrentViewMode) X(DimDotRadius) X(DimTickLength) \
    X(DrawManualZoom) X(DruckpunktEnable) X(DurchmesBug) X(DurchmesRand2) X(Durchmesser) X(EdgeDrawCap) \
    X(EffectiveEmbedmentDepth) X(FaceSpacerThickness) X(KonAr1) X(KonAr2) X(KonAx) X(KonAy) X(KonAz) X(KonB) \
    X(KonBerJ) X(KonBoltAnz) X(KonBoltX) X(KonBp) X(KonCp) X(KonH) X(KonMxd) X(KonMyd) X(KonMzd) X(KonNd) \
    X(KonRiAb) X(KonVxd) X(KonVyd) X(KonX) X(KraftN) X(KraftVx) X(KraftVy) X(LanglochEnable) X(LastNg) X(LastNq) \
    X(LastVxg) X(LastVxq) X(LastVyg) X(LastVyq) X(Lasttyp) X(LoadArrowLength) X(LoadShiftMaxX) X(LoadShiftMinX) \
    X(LoadX) X(NoProfileDesignedText) X(Pi) X(ProfileTable) X(ProfilesToDesign) X(RandAnzAnker) X(RandBewehrung) \
    X(RandBugelAbstand) X(RandDurchmesBug) X(RandDurchmesBugAlt) X(RandDurchmesBugUsed) X(Randabstand1) \
    X(Randabstand1Enable) X(Randabstand2) X(Randabstand2Enable) X(Randabstand3) X(Randabstand3Enable) \
    X(Randabstand4) X(Randabstand4Enable) X(ResultsValid) X(Schienenprofil) X(SelectedProfile) X(SlotLength) \
    X(StirrupTurned) X(TitleFrontView) X(TitlePlanView) X(TitleSectionView) X(UserZoom) X(VerschibDefEnable) \
    X(WasherDiameter) X(WasherThickness) X(Zahnschebendicke) X(ZbewehrungEnable) X(minSchenkelLgQ) \
    X(minSchenkelLgZ)

struct DrawnState {
#define BREVANTO_DRAWN_FIELD(name) decltype(DesignState::name) name{};
    BREVANTO_DRAWN_FIELDS(BREVANTO_DRAWN_FIELD)
#undef BREVANTO_DRAWN_FIELD
    bool operator==(const DrawnState&) const = default;
};

// The fields a picture reads, taken from `ds`.
void TakeDrawnFields(DrawnState& drawn, const DesignState& ds);
// The same into a record of its own.
DrawnState DrawnFieldsOf(const DesignState& ds);

} // namespace brevanto
