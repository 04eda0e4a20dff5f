#pragma once
// Builds the 3D model of the current position from scratch into a scene
// description: the channel, its anchors, the T-bolts with their nuts, the
// fixtures and the concrete member around the channel. The object table
// keeps what a build leaves for the next one (the mesh names and placement
// constants in use) and the ids of the nodes the parts were made as.

#include "view3d/BracketTable.h"
#include "view3d/DetailTable.h"
#include "view3d/ModelInputs.h"
#include "view3d/SceneDescription.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevanto::view3d {

struct DetailBuild;

// Pick tags the main window maps to an input.
inline constexpr const char* kPickChannel = "channel";

// Colours of the model's materials.
inline constexpr Rgba kGreyEmission{0.05f, 0.05f, 0.05f, 1};
inline constexpr float kConcreteAlpha = 0.5f;

struct ModelTable {
    // Mesh names: 0 channel, 1 anchor, 2 T-bolt head, 3 nut, 4 and 5 the
    // second nut. Before the first build with a usable profile and bolt size
    // they name profile 40/25 and M10, so that every build has meshes.
    std::array<std::string, 6> resourceNames;
    int nutSize = 2; // bolt size whose nut names are in use
    // Placement constants of the profile in use, mm.
    float anchorLength = 0, stirrupOffset = 0, channelWidth = 0, channelHeight = 0,
          lipThickness = 0, boltSeatDepth = 0;
    float channelLength = 0;
    std::array<float, kModelMaxLoads> loadX{}; // scene X of load k+1
    float anchorX0 = 0;
    std::vector<float> anchorOffsetX;
    float anchorSpacing = 0, anchorEndX = 0;
    float boltDiameter = 0, boltLength = 0;
    Rgba bracketDimColor, bracketBodyColor;

    // Node ids of the current model, -1 when the part was not made.
    int channel = -1, anchorMesh = -1, anchorProxy = -1;
    int boltGroup = -1, boltHead = -1, boltShaft = -1, boltTip = -1, nut = -1, nutUnder = -1,
        nutOver = -1, boltProxy = -1;
    bool fixtureBuilt = false;
    int fixtureGroup = -1, fixtureBlock = -1, fixtureProxy = -1;
    int concreteGroup = -1;
    std::array<int, 11> concreteBlocks{};

    ModelTable();
};

// Whether the 3D library holds a mesh; the builders leave out a part whose
// mesh is missing.
using MeshAvailable = std::function<bool(std::string_view name)>;

class ModelBuilder {
public:
    explicit ModelBuilder(MeshAvailable hasMesh) : hasMesh_(std::move(hasMesh)) {}

    // Throws the whole model away: an empty scene, every built flag 0 and no
    // node id left in the table.
    void Clear3DModel();
    // Builds the model of `in` after a clear, in the fixed order of the part
    // builders; the concrete comes last. The builders are a pure function of
    // the inputs and of what a build keeps across the clear, so a build
    // right after a clear, with the inputs of the model the clear threw
    // away, takes that model back instead of building it again. True when
    // the model was built anew.
    bool Build3DModel(const ModelInputs& in);
    // The next build builds anew: the meshes the builders can use changed,
    // or a benchmark times the build itself.
    void ForgetClearedModel() { clearedFrom_.reset(); }
    // Builds that built the model anew (a model taken back is no build).
    int builds() const { return builds_; }
    // Whether the model in place was built from `in` alone, as a build after
    // a clear would build it.
    bool BuiltFrom(const ModelInputs& in) const { return builtFrom_ && *builtFrom_ == in; }

    const Scene& scene() const { return scene_; }
    const ModelTable& table() const { return t_; }
    // Dimensions, loads and reinforcement of the current model.
    const DetailTable& details() const { return d_; }
    // The bracket of the current model.
    const BracketTable& bracket() const { return k_; }

    // Part builders, in the order the build calls them.
    void Add3DChannel();
    void Add3DAnchors();
    void Add3DFixtureBlocks();
    void Add3DBolts();
    void Add3DConcrete();

private:
    int AddMesh(std::string_view name, const Placement& at, int parent = -1);
    int AddBox(Vec3 size, std::uint8_t faces, Vec3 centre, const Material& m, int parent);
    int AddCylinder(float topRadius, float bottomRadius, float height, const Placement& at,
                    int parent);
    int AddProxy(int master, Vec3 position);
    int AddGroup(Vec3 position);

    // Runs one of the detail builders on this build.
    void AddDetails(void (*builder)(DetailBuild&));

    // A model and the inputs it was built from.
    struct BuiltModel {
        ModelTable t;
        DetailTable d;
        BracketTable k;
        Scene scene;
    };
    BuiltModel cleared_;                     // what the last clear threw away
    std::optional<ModelInputs> builtFrom_;   // inputs of the model in place
    std::optional<ModelInputs> clearedFrom_; // inputs of cleared_, if any
    int builds_ = 0;

    MeshAvailable hasMesh_;
    ModelTable t_;
    DetailTable d_;
    BracketTable k_;
    Scene scene_;
    const ModelInputs* in_ = nullptr;
};

// Bolt diameter of a bolt size 1..7 in mm (M8 .. M30).
float BoltDiameterOfSize(int size);

} // namespace brevanto::view3d
