// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/about/credits.h"

namespace tovik::about {

const std::string_view kCreditsText =
    "====================================\r\n"
    "Tovik 2.0 - Créditos\r\n"
    "====================================\r\n"
    "\r\n"
    "\r\n"
    "Programadores\r\n"
    "\r\n"
    "Equipo del lanzador\r\n"
    "\r\n"
    "Equipo del asistente\r\n"
    "\r\n"
    "Equipo del servidor\r\n"
    "\r\n"
    "Equipo de opciones avanzadas\r\n"
    "\r\n"
    "\r\n"
    "Otras contribuciones\r\n"
    "\r\n"
    "Gráficos : Taller de Tovik\r\n"
    "Textos : Los desarrolladores\r\n"
    "Pruebas : Los jugadores de Tovik\r\n"
    "Ideas : La comunidad de Tovik\r\n"
    "Ventanas y ajustes : Equipo base\r\n"
    "\r\n"
    "Sitios web\r\n"
    "\r\n"
    "www.tovik.example.org\r\n"
    "en.tovik.example.org (en inglés)\r\n"
    "fr.tovik.example.org (en francés)\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "==========================================\r\n"
    "Fallos, dudas y soporte:\r\n"
    "soporte@tovik.example.org\r\n"
    "==========================================\r\n";

// The wrap takes the place of that tick's rise. With the default stage and a text 600 twips tall,
// a top of -600 is kept, and the next tick's -627 is below -600, so it becomes 3180.
int NextTop(int top, int textHeight, int stageHeight) {
  top -= kScrollStep;
  if (top < -textHeight) top = stageHeight;
  return top;
}

// This is NextTop repeated from stageHeight, in closed form. For 3180 and 600, travel is 3780 and
// the period is 141, so tick 140 gives -600 and tick 141 gives 3180 again.
int TopAfter(long long ticks, int textHeight, int stageHeight) {
  if (ticks <= 0) return stageHeight;
  // The text wraps on the first tick whose top falls below -textHeight, which puts it back
  // where it started: the motion repeats every `period` ticks.
  const long long travel = static_cast<long long>(stageHeight) + textHeight;
  // Only a negative height can make travel negative, and that could give a period of zero, so the
  // period is pinned to 1.
  const long long period = travel < 0 ? 1 : travel / kScrollStep + 1;
  return static_cast<int>(stageHeight - kScrollStep * (ticks % period));
}

// Integer division truncates toward zero, so moving half a pixel away from zero first rounds to
// the nearest pixel: 22 gives 1, 23 gives 2 and -23 gives -2.
int TwipsToPixels(int twips) {
  const int half = kTwipsPerPixel / 2;
  return (twips >= 0 ? twips + half : twips - half) / kTwipsPerPixel;
}

}  // namespace tovik::about
