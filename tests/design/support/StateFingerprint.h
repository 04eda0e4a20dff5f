#pragma once
// Fingerprint of a whole design state: a 64-bit FNV-1a hash over every byte
// of every field, bit for bit (so -0 and +0, or two NaN payloads, differ),
// with the texts hashed by their characters instead of their heap pointers
// and the padding between fields left out. Two states with the same
// fingerprint hold the same numbers in every field.
//
// A text field that is not named in forEachText below would be hashed by its
// pointers; DesignFingerprint.TextsAreHashedByContent catches that.

#include "design/DesignState.h"

#include <QStringList>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace brevanto {

class StateFingerprint {
public:
    static uint64_t Of(const DesignState& ds, const QStringList& calls = {})
    {
        static const std::vector<bool> skip = bytesToSkip();
        std::vector<unsigned char> bytes(sizeof(DesignState));
        std::memcpy(bytes.data(), static_cast<const void*>(&ds), sizeof(DesignState));
        uint64_t h = kOffsetBasis;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (!skip[i]) h = mix(h, bytes[i]);
        forEachText(ds, [&h](const QString& s) {
            h = mix(h, 0x1f); // separates neighbouring texts
            for (QChar c : s) h = mix(mix(h, c.unicode() & 0xff), c.unicode() >> 8);
        });
        for (const QString& c : calls) {
            h = mix(h, 0x1e);
            for (QChar ch : c) h = mix(mix(h, ch.unicode() & 0xff), ch.unicode() >> 8);
        }
        return h;
    }

private:
    static constexpr uint64_t kOffsetBasis = 0xcbf29ce484222325ull;
    static uint64_t mix(uint64_t h, unsigned b) { return (h ^ (b & 0xffu)) * 0x100000001b3ull; }

    template <class F>
    static void forEachText(const DesignState& ds, F&& f)
    {
        f(ds.Skin); f(ds.Dxf_Pfad); f(ds.Pdf_Pfad); f(ds.Prj_Pfad); f(ds.Update_Pfad);
        f(ds.LeztePrj_Pfad); f(ds.DefaultProjectName); f(ds.ProgramTitleText);
        f(ds.FileCaptionText); f(ds.CaptionBase); f(ds.ScratchText);
        f(ds.DxfProgramFolder); f(ds.DxfFileName);
        f(ds.TitleFrontView); f(ds.TitlePlanView); f(ds.TitleSectionView); f(ds.NoProfileDesignedText);
        f(ds.MsgNoBoltForLoadDistance); f(ds.MsgLoadsOutsideRail);
        f(ds.MsgEdgeReinforcementNeedsEdge); f(ds.MsgSaveProject); f(ds.MsgProjectFileMissing);
        f(ds.MsgAnchorSpacingTooSmall); f(ds.MsgAnchorSpacingTooLarge); f(ds.MsgNoBoltForSpacing);
        f(ds.MsgMemberTooThin); f(ds.MsgChannelTooShort); f(ds.MsgAnchorCountInvalid); f(ds.MsgLoadsBeyondEndDistances); f(ds.MsgSlidingRangeTooLarge);
        f(ds.MsgTensionReinforcementLegTooLong); f(ds.MsgShearReinforcementLegTooLong);
        f(ds.MsgLoadsOutsideChannel);
        f(ds.MsgBoltPositionWrong); f(ds.MsgBracketBeyondMemberLeft); f(ds.MsgBracketBeyondMemberRight);
        for (const QString& s : ds.ModelResourceNames) f(s);
        f(ds.MaterialSuffixText); f(ds.MsgInvalidNumber); f(ds.MsgWholeNumbersOnly);
        for (const QString& s : ds.MsgInvalidState) f(s);
    }

    // Padding: the bytes a default-constructed state leaves as it found them
    // (every field has an initialiser). Texts: the bytes of each QString.
    static std::vector<bool> bytesToSkip()
    {
        std::vector<bool> skip(sizeof(DesignState), false);
        auto zero = std::make_unique<unsigned char[]>(sizeof(DesignState) + alignof(DesignState));
        auto pattern = std::make_unique<unsigned char[]>(sizeof(DesignState) + alignof(DesignState));
        unsigned char* a = align(zero.get());
        unsigned char* b = align(pattern.get());
        std::memset(a, 0x00, sizeof(DesignState));
        std::memset(b, 0xA5, sizeof(DesignState));
        auto* sa = new (a) DesignState;
        auto* sb = new (b) DesignState;
        for (std::size_t i = 0; i < sizeof(DesignState); ++i) skip[i] = a[i] != b[i];
        forEachText(*sa, [&](const QString& s) {
            const std::size_t at = reinterpret_cast<const unsigned char*>(&s) - a;
            for (std::size_t i = 0; i < sizeof(QString); ++i) skip[at + i] = true;
        });
        sa->~DesignState();
        sb->~DesignState();
        return skip;
    }
    static unsigned char* align(unsigned char* p)
    {
        const auto n = reinterpret_cast<std::uintptr_t>(p);
        const std::uintptr_t al = alignof(DesignState);
        return p + ((al - n % al) % al);
    }
};

} // namespace brevanto
