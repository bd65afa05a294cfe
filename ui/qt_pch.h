// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt headers that most of the windows, the Qt layer and their tests include, compiled once
// for the whole build (TOVIK_PCH): a window's own code is a small part of what it compiles.
#pragma once

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
