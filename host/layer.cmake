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
# libsndfile's MPEG decoder, whose decoders the sound decoder makes quiet.
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
# The ALSA library SDL loads, whose error messages opening audio keeps quiet.
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
# Xlib itself, for the error handler that notices our window destroyed from outside.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
target_include_directories(${name} PUBLIC ${dir}/api)
target_link_libraries(${name} PUBLIC PNG::PNG JPEG::JPEG ZLIB::ZLIB Freetype::Freetype Fontconfig::Fontconfig
  PkgConfig::EGL PkgConfig::GLES1 ${CMAKE_DL_LIBS})
# SDL and the sound libraries are opened with dlopen at their first use (SdlLibrary, SndfileLibrary), so a
# headless start does not map some fifty libraries it never calls; only their headers are used here.
foreach(library SDL2::SDL2 PkgConfig::SNDFILE PkgConfig::MPG123 PkgConfig::ALSA PkgConfig::X11)
  target_include_directories(${name} PUBLIC $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_options(${name} PUBLIC $<TARGET_PROPERTY:${library},INTERFACE_COMPILE_OPTIONS>)
endforeach()
# libsndfile, loaded later with its own scope, still finds the program's mpg123_new first (SoundDecoder).
target_link_options(${name} INTERFACE -Wl,--export-dynamic-symbol=mpg123_new)
