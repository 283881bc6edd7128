#pragma once
// The main window's form: every control with what the form sets of it, in
// the order the controls are made (and stacked).

#include <array>
#include <string_view>

#include "toolkit/form_description.h"
#include "view_state.h"

namespace Form1Layout {

inline constexpr std::array<std::string_view, 7> Expressions{
    "(X*X+Y*Y)-3",  "Sin(X*X+Y*Y)",  "Cos(X*X+Y*Y)", "Sin(X*X)+Cos(Y*Y)",
    "cos(X*X)*Sin(Y*Y)", "Atan(X*X+Y*Y)", "Sin(X*3)",
};

inline constexpr TFont Bold{.Bold = true};

inline constexpr TFormProps Form{
    .Name = "Form1",
    .Caption = "Ejemplo de Gráficas Tridimensionales...",
    .ClientWidth = 545,
    .ClientHeight = 362,
    .Color = clBlack,
    .ControlsFillBackground = true,
};
inline constexpr TLabelProps Label1{
    .Name = "Label1",
    .Bounds = {8, 32, 145, 13},
    .Caption = "Ecuación a Gráficar:  Z =",
    .Font = {.Bold = true, .Color = clAqua},
    .FocusControl = "ComboBox1",
};
inline constexpr TLabelProps Label2{
    .Name = "Label2",
    .Bounds = {424, 64, 109, 41},
    .Caption = "No hay Problema...",
    .Font = {.Bold = true, .Color = clYellow},
    .AutoSize = false,
    .WordWrap = true,
    .Status = true,
};
inline constexpr TLabelProps Label3{
    .Name = "Label3",
    .Bounds = {24, 264, 58, 13},
    .Caption = "Distancia:",
    .Font = {.Bold = true, .Color = clWhite},
    .FocusControl = "TrackBar1",
};
inline constexpr TLabelProps Label4{
    .Name = "Label4",
    .Bounds = {192, 56, 186, 13},
    .Caption = "^__  Prueba Cambiando esta Expresión",
    .Font = {.Color = clWhite},
};
inline constexpr TButtonProps Button1{
    .Name = "Button1",
    .Bounds = {416, 24, 105, 25},
    .Caption = "&Grafica",
    .TabOrder = 0,
    .Default = true,
};
inline constexpr TButtonProps Button2{
    .Name = "Button2",
    .Bounds = {8, 72, 121, 33},
    .Caption = "&Cerrar",
    .TabOrder = 1,
    .Cancel = true,
};
inline constexpr TComboBoxProps ComboBox1{
    .Name = "ComboBox1",
    .Bounds = {160, 24, 217, 21},
    .Items = Expressions,
    .TabOrder = 2,
};
inline constexpr TCheckBoxProps CheckBox1{
    .Name = "CheckBox1",
    .Bounds = {240, 104, 97, 17},
    .Caption = "Animar",
    .Font = {.Bold = true, .Color = clAqua},
    .TabOrder = 3,
};
inline constexpr TCheckBoxProps CheckBox2{
    .Name = "CheckBox2",
    .Bounds = {96, 160, 89, 17},
    .Caption = "Rotar En X",
    .Font = {.Bold = true, .Color = clLime},
    .TabOrder = 4,
};
inline constexpr TCheckBoxProps CheckBox3{
    .Name = "CheckBox3",
    .Bounds = {96, 184, 89, 17},
    .Caption = "Rotar En Y",
    .Font = {.Bold = true, .Color = clLime},
    .TabOrder = 5,
};
inline constexpr TCheckBoxProps CheckBox4{
    .Name = "CheckBox4",
    .Bounds = {96, 208, 89, 17},
    .Caption = "Rotar En Z",
    .Font = {.Bold = true, .Color = clLime},
    .TabOrder = 6,
    .Checked = true,
};
// The panel's size is the scene's, which surfaxo-eval's pictures and page share.
inline constexpr TGLPanelProps GLPanel1{
    .Name = "GLPanel1",
    .Bounds = {240, 128, PanelWidth, PanelHeight},
    .GLFlags = {GLf_DOUBLEBUFFER, GLf_DRAW_TO_WINDOW, GLf_SUPPORT_OPENGL},
    .TabOrder = 7,
};
// Distancia: the scene's range and start.
inline constexpr TTrackBarProps TrackBar1{
    .Name = "TrackBar1",
    .Bounds = {16, 280, 150, 45},
    .Min = DistanceFar,
    .Max = DistanceNear,
    .Position = ViewState{}.Distance,
    .PageSize = 2,
    .Frequency = 1,
    .SelStart = -10,
    .SelEnd = 0,
    .Color = clBtnFace,
    .FontColor = clBlack,
    .TabOrder = 8,
};
inline constexpr TButtonProps Button3{
    .Name = "Button3",
    .Bounds = {8, 112, 121, 33},
    .Caption = "&Acerca de...",
    .TabOrder = 9,
};
// The animation: as fast as the timer goes, off until Animar is ticked.
inline constexpr TTimerProps Timer1{.Name = "Timer1", .Interval = 1, .Enabled = false};

}  // namespace Form1Layout
