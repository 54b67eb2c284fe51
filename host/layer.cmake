# Real Linux libraries that stand in for the phone platform. Included by plimsett_layer with ${name} = host.
find_package(SDL2 CONFIG REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GLES1 REQUIRED IMPORTED_TARGET glesv1_cm)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
# libsndfile's MPEG decoder, linked directly so the sound decoder can make its decoders quiet.
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
# The ALSA library SDL loads, linked directly so opening audio can keep its error messages quiet.
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
# Xlib itself, for the error handler that notices our window destroyed from outside.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
target_include_directories(${name} PUBLIC ${dir}/api)
target_link_libraries(${name} PUBLIC SDL2::SDL2 PNG::PNG JPEG::JPEG ZLIB::ZLIB Freetype::Freetype
  Fontconfig::Fontconfig PkgConfig::EGL PkgConfig::GLES1 PkgConfig::SNDFILE PkgConfig::MPG123 PkgConfig::ALSA PkgConfig::X11)
