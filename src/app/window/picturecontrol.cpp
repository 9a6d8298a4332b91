// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

#include "app/window/picturecontrol.h"

#include "app/texts/catalogue.h"

#include <QPaintEvent>
#include <QPainter>

#include <stdexcept>

// The control never takes the keyboard focus, so it cannot take it from the close button; the name
// and description are what a screen reader announces for the picture.
PictureControl::PictureControl(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QString::fromUtf8(texts::window::pictureSpokenName));
    setAccessibleDescription(QString::fromUtf8(texts::window::pictureSpokenDescription));
}

// Creates the picture on the first call only, at the control's size and filled white, and returns
// that same image on every later call, even after a resize; a zero-sized control keeps a null
// image and so paints nothing.
QImage& PictureControl::canvas()
{
    if (m_created)
        return m_picture;
    if (!size().isEmpty()) { // an empty control never gets a picture
        QImage picture = newPicture(size());
        if (picture.isNull())
            throw std::runtime_error(texts::window::notEnoughResources);
        picture.fill(Qt::white);
        m_picture = std::move(picture);
    }
    m_created = true;
    return m_picture;
}

void PictureControl::changed()
{
    update();
}

// Copies only the exposed rectangle, at the same coordinates, from the picture.
void PictureControl::paintEvent(QPaintEvent* event)
{
    if (m_picture.isNull())
        return; // the window's background shows through
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), m_picture, event->rect());
}

QImage PictureControl::newPicture(QSize size) const
{
    return QImage(size, QImage::Format_RGB32);
}
