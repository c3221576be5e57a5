# The files programs read from their working directory, by the names their
# generators give them: the grass program's seven image files (texgen) and
# the image-buttons example's pictures, a normal, a hover and a pressed one for
# each button (buttongen).
set(ORVEX_GRASS_IMAGE_FILES grassb00.tga grassb01.tga grassb02.tga grassc00.tga grassc01.tga Floor04.bmp wall.bmp)
set(ORVEX_BUTTON_PICTURES)
foreach(name play star stop)
  foreach(state N H P)
    list(APPEND ORVEX_BUTTON_PICTURES ${name}${state}.BMP)
  endforeach()
endforeach()
