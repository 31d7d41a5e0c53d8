# kelpwick_qt_image: the finished picture of a paint as a QImage, and its fit
# to the screen it is shown on. Included from platform/qt/CMakeLists.txt.
add_library(kelpwick_qt_image STATIC ${CMAKE_CURRENT_LIST_DIR}/AreaScaler.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ImageConvert.cpp ${CMAKE_CURRENT_LIST_DIR}/ScreenFit.cpp)
# Its own headers only: a file that links it alone reaches no other header of platform/qt.
kelpwick_headers(kelpwick_qt_image platform/qt/AreaScaler.h platform/qt/ImageConvert.h platform/qt/ScreenFit.h)
target_link_libraries(kelpwick_qt_image PUBLIC Qt6::Gui kelpwick_platform_draw)
# The conversion runs once for every paint: let the compiler vectorise it,
# in the sanitizer build too, where the window tests convert a whole full
# paint after every event they send.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  if(KELPWICK_SANITIZE)
    target_compile_options(kelpwick_qt_image PRIVATE -O3)
  else()
    target_compile_options(kelpwick_qt_image PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O3>)
  endif()
endif()
