#include <QtGlobal>

// The fonts' resource object comes from a static archive (CMakeLists.txt),
// which gives the linker only what something calls: this call brings it in.
// Its own initialiser registers the same data again, which Qt ignores.
static const bool fontsRegistered = [] {
    Q_INIT_RESOURCE(fonts);
    return true;
}();
