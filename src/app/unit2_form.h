#pragma once
// The about box's form: every control with what the form sets of it, in the
// order the controls are made (and stacked). The texts sit on the panel,
// over its picture.

#include "about_pictures.h"
#include "toolkit/form_description.h"

namespace AboutBoxLayout {

inline constexpr TFormProps Form{
    .Name = "AboutBox",
    .Caption = "Acerca De ...",
    .ClientWidth = 298,
    .ClientHeight = 213,
    .Color = clInfoBk,
};
inline constexpr TPanelProps Panel1{
    .Name = "Panel1",
    .Bounds = {8, 8, 281, 161},
    .BevelOuter = bvLowered,
    .BevelInner = bvRaised,
};
inline constexpr TImageProps ProgramIcon{
    .Name = "ProgramIcon",
    .Parent = "Panel1",
    .Bounds = {2, 2, 277, 157},
    .Picture = ProgramIconPicture,
};
inline constexpr TLabelProps ProductName{
    .Name = "ProductName",
    .Parent = "Panel1",
    .Bounds = {88, 16, 184, 13},
    .Caption = "Surfaxo",
    .Font = {.Bold = true},
    .AutoSize = false,
};
inline constexpr TLabelProps Version{
    .Name = "Version",
    .Parent = "Panel1",
    .Bounds = {168, 72, 65, 13},
    .Caption = "Version 1.1",
    .Font = {.Bold = true},
    .AutoSize = false,
};
inline constexpr TLabelProps MakerLabel{
    .Name = "MakerLabel",
    .Parent = "Panel1",
    .Bounds = {33, 120, 216, 13},
    .Caption = "Hecho por el equipo de Surfaxo",
    .Font = {.Bold = true, .Italic = true},
    .AutoSize = false,
};
inline constexpr TImageProps Image1{
    .Name = "Image1",
    .Parent = "Panel1",
    .Bounds = {16, 32, 105, 89},
    .Picture = AboutDrawingPicture,
};
inline constexpr TLabelProps Label1{
    .Name = "Label1",
    .Parent = "Panel1",
    .Bounds = {74, 136, 127, 13},
    .Caption = "surfaxo@example.org",
    .Font = {.Bold = true, .Underline = true, .Color = clMaroon},
    .AutoSize = false,
};
inline constexpr TLabelProps Label2{
    .Name = "Label2",
    .Parent = "Panel1",
    .Bounds = {160, 32, 72, 13},
    .Caption = "con OpenGL",
    .Font = {.Bold = true},
    .AutoSize = false,
};
inline constexpr TButtonProps OKButton{
    .Name = "OKButton",
    .Bounds = {111, 180, 75, 25},
    .Caption = "OK",
    .TabOrder = 0,
    .Default = true,
    .ModalResult = mrOk,
};

}  // namespace AboutBoxLayout
